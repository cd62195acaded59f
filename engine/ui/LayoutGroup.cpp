/*
 * Shared base work of the layout groups: it marks the layout dirty when a property changes,
 * measures the space inside the padding and puts a child at a given offset. Derived groups measure
 * with InnerRect, filter children with Takes and position them with Place.
 */
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiFields.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

void LayoutGroup::Awake() { GetTransform().MakeRect(); }

void LayoutGroup::OnEnable() { GetTransform().MarkLayoutDirty(); }

void LayoutGroup::MarkDirty() {
    // While off, switching on marks it.
    if (IsActiveAndEnabled()) GetTransform().MarkLayoutDirty();
}

LayoutGroup::Inner LayoutGroup::InnerRect() const {
    const Vec2 size = GetTransform().Size();
    return {padding_.left, padding_.top, std::max(0.0f, size.x - padding_.left - padding_.right),
            std::max(0.0f, size.y - padding_.top - padding_.bottom)};
}

bool LayoutGroup::Takes(const GameObject& child) { return child.ActiveSelf() && !child.IsDestroying(); }

// Turns a top-left offset with y down into a pivot position with y up. Size 100 by 40 at left 10,
// top 20 with a centred pivot gives (60, -40).
void LayoutGroup::Place(GameObject& child, float left, float top, Vec2 size) {
    Transform& t = child.GetTransform();
    t.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    t.SetSizeDelta(size);
    const Vec2 pivot = t.Pivot();
    t.SetAnchoredPosition({left + pivot.x * size.x, -(top + (1.0f - pivot.y) * size.y)});
}

void LayoutGroup::Describe(FieldVisitor& v) { v.Field("padding", padding_).Field("childAlignment", childAlignment_); }

}  // namespace Engine
