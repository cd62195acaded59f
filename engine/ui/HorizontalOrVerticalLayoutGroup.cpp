/*
 * Lays out a group's active children in one line, with the same code for rows and columns. The
 * vertical flag picks which of width and height runs along the line, and the two are swapped back
 * when a child is placed. Slots are summed before anything is placed, because alignment needs the
 * length of the whole block.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/UiFields.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    GameObject& self = GetGameObject();
    const Inner inner = InnerRect();
    int count = 0;
    for (std::size_t i = 0; i < self.ChildCount(); ++i) count += Takes(*self.Child(i)) ? 1 : 0;
    // Leaving here also keeps the division by count below from seeing zero.
    if (count == 0) return;

    // Axis 0 runs along the row or column, axis 1 across it.
    const float innerAlong = vertical_ ? inner.height : inner.width;
    const float innerAcross = vertical_ ? inner.width : inner.height;
    const bool controlAlong = vertical_ ? controlHeight_ : controlWidth_;
    const bool controlAcross = vertical_ ? controlWidth_ : controlHeight_;
    const bool expandAlong = vertical_ ? expandHeight_ : expandWidth_;
    // Three children in 320 with spacing 10 get (320 - 20) / 3 = 100 each. Gaps that add up to
    // more than the inner length would turn this negative, hence the floor at zero.
    const float share = std::max(0.0f, (innerAlong - spacing_ * static_cast<float>(count - 1)) / static_cast<float>(count));

    auto along = [&](Vec2 v) { return vertical_ ? v.y : v.x; };
    auto across = [&](Vec2 v) { return vertical_ ? v.x : v.y; };
    auto slotOf = [&](const GameObject& child) {
        const float own = along(child.GetTransform().Size());
        return expandAlong ? std::max(own, share) : own;
    };

    float block = spacing_ * static_cast<float>(count - 1);
    for (std::size_t i = 0; i < self.ChildCount(); ++i)
        if (Takes(*self.Child(i))) block += slotOf(*self.Child(i));

    const TextAnchor a = ChildAlignment();
    const float shareAlong = vertical_ ? VerticalShare(a) : HorizontalShare(a);
    const float shareAcross = vertical_ ? HorizontalShare(a) : VerticalShare(a);
    // A block longer than the inner length gives a negative difference: 370 in 320 at a share of
    // 0.5 starts 25 before the inner edge, so both ends overflow equally.
    float cursor = (vertical_ ? inner.y : inner.x) + (innerAlong - block) * shareAlong;

    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        GameObject& child = *self.Child(i);
        if (!Takes(child)) continue;
        const Vec2 own = child.GetTransform().Size();
        const float slot = slotOf(child);
        const float sizeAlong = controlAlong ? slot : along(own);
        const float sizeAcross = controlAcross ? innerAcross : across(own);
        // A child of 50 in a slot of 100 moves by 25 at a share of 0.5. A controlled child fills
        // its slot and does not move.
        const float posAlong = cursor + (slot - sizeAlong) * shareAlong;
        const float posAcross = (vertical_ ? inner.x : inner.y) + (innerAcross - sizeAcross) * shareAcross;
        if (vertical_)
            Place(child, posAcross, posAlong, {sizeAcross, sizeAlong});
        else
            Place(child, posAlong, posAcross, {sizeAlong, sizeAcross});
        cursor += slot + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::Describe(FieldVisitor& v) {
    LayoutGroup::Describe(v);
    v.Field("spacing", spacing_)
        .Field("childControlWidth", controlWidth_)
        .Field("childControlHeight", controlHeight_)
        .Field("childForceExpandWidth", expandWidth_)
        .Field("childForceExpandHeight", expandHeight_);
}

}  // namespace Engine
