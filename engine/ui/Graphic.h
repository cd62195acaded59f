#pragma once
// Base of the drawable widgets (Image, Text): a colour, whether pointer raycasts
// hit it, and the tints that selectables and toggles apply over it. Drawn as
// data by the desktop backend (see UiDrawList); headless runs only hit-test it.

#include "engine/ui/UiBehaviour.h"
#include "engine/base/Math.h"

namespace Engine {

class FieldVisitor;

class Canvas;

class Graphic : public UiBehaviour {
public:
    static constexpr UiKind kKind = UiKind::Graphic;
    Graphic() : UiBehaviour(UiKind::Graphic) {}

    // ---- Look
    Color GetColor() const { return color_; }
    void SetColor(Color c) { SetDrawn(color_, c); }
    // Set by a selectable's colour transition; multiplied over the colour when drawn.
    Color StateTint() const { return stateTint_; }
    void SetStateTint(Color c) { SetDrawn(stateTint_, c); }
    // Alpha of the renderer alone (a toggle shows and hides its mark with it).
    float RenderAlpha() const { return renderAlpha_; }
    void SetRenderAlpha(float a) { SetDrawn(renderAlpha_, a); }
    // Colour, tint and renderer alpha combined (canvas groups multiply their alpha on top).
    Color DrawColor() const;

    // ---- Pointer hits
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Whether the screen point lies on the graphic's rectangle, rotation and scale included.
    virtual bool ContainsScreenPoint(Vec2 screen) const;

    // The nearest canvas up the tree (the one this graphic draws on), or null.
    Canvas* GetCanvas() const;
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

protected:
    void Awake() override;

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    float renderAlpha_ = 1.0f;
    bool raycastTarget_ = true;
};

}  // namespace Engine
