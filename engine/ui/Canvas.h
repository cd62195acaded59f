#pragma once
// The root of a UI tree: a screen-space overlay drawn over the scene, in order
// of its sorting order (higher on top), then of the hierarchy. A root canvas
// covers the screen: its rectangle is the screen size divided by the scale
// factor (a CanvasScaler on the same object computes it), and its scale is that
// factor, so children lay out in reference units and land in screen pixels.
// Each frame, in its LateUpdate, a root canvas resizes itself and applies the
// layout groups of its tree whose inputs changed (their objects' layout marks,
// see Transform), parents before children.

#include "engine/ui/UiBehaviour.h"

namespace Engine {

class FieldVisitor;

class World;

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public UiBehaviour {
public:
    static constexpr UiKind kKind = UiKind::Canvas;
    Canvas() : UiBehaviour(UiKind::Canvas) {}

    // ---- Order
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { SetDrawn(sortingOrder_, order); }
    // A nested canvas draws with its parent canvas's order unless it overrides it.
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { SetDrawn(overrideSorting_, on); }
    // The order this canvas's graphics are sorted by.
    int EffectiveSortingOrder() const;

    // ---- Tree
    // True when no canvas stands above this one.
    bool IsRootCanvas() const;
    Canvas& RootCanvas();

    // ---- Scale
    // Screen pixels per canvas unit; from the scaler, else the canvas's own factor.
    float ScaleFactor() const { return appliedScale_; }
    // Used when there is no scaler (constant pixel size).
    void SetScaleFactor(float factor);

    // ---- Layout
    // Resizes a root canvas to the screen and applies every layout group of the tree now.
    void UpdateLayout();
    // UpdateLayout on every active root canvas of the world.
    static void ForceUpdateCanvases(World& world);
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ApplyScreenSize();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    float appliedScale_ = 1.0f;
};

}  // namespace Engine
