/*
 * Gives a graphic its rect transform, combines its colours for drawing and tests screen points
 * against its rectangle in local space.
 */
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFields.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void Graphic::Awake() { GetTransform().MakeRect(); }

Color Graphic::DrawColor() const {
    Color c = color_ * stateTint_;
    c.a *= renderAlpha_;
    return c;
}

bool Graphic::ContainsScreenPoint(Vec2 screen) const {
    const Transform& t = GetTransform();
    const Vec3 s = t.LossyScale();
    // A scale of zero has no inverse, so the point is refused before it is transformed.
    if (s.x == 0.0f || s.y == 0.0f) return false;
    const Vec3 local = t.InverseTransformPoint({screen, 0.0f});
    return t.LocalRect().Contains(local.xy());
}

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

void Graphic::Describe(FieldVisitor& v) { v.Field("color", color_).Field("raycastTarget", raycastTarget_); }

}  // namespace Engine
