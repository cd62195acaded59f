#pragma once
// Scales a root canvas with the screen: at the reference resolution one canvas
// unit is one pixel; on other screens the factor follows the width, the height,
// or a blend of both (match 0 width, 1 height, on a logarithmic scale), or fits
// the reference inside the screen (expand) or around it (shrink).

#include "engine/ui/UiBehaviour.h"
#include "engine/base/Math.h"

namespace Engine {

class FieldVisitor;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public UiBehaviour {
public:
    static constexpr UiKind kKind = UiKind::Scaler;
    CanvasScaler() : UiBehaviour(UiKind::Scaler) {}

    ScaleMode GetScaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode m);
    // Canvas units of the screen the layout was made for; the default of new scalers is 800 x 600.
    Vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r);
    ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m);
    // 0 matches the width, 1 the height (MatchWidthOrHeight only); clamped to 0..1.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    // The factor used in constant pixel size mode.
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);

    // Screen pixels per canvas unit for a screen of the given size.
    float ScaleFor(Vec2 screenSize) const;
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Reapply();

    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    Vec2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    float scaleFactor_ = 1.0f;
};

}  // namespace Engine
