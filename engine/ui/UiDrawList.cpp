/*
 * Rebuilds the flat, sorted list of visible graphics from the UI trees on each call.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/ui/UiTree.h"

namespace Engine {

void UiDrawList::Collect(World& world) {
    items_.clear();
    UiTree::ForEachGraphic(world, [&](const UiTree::Visit& v) {
        if (v.maskGraphicHidden) return;
        UiDrawItem item;
        item.color = v.graphic->DrawColor();
        // Group alpha multiplies the graphic's own, so 0.5 under 0.4 draws at 0.2; fully
        // transparent items are dropped before their corners are computed.
        item.color.a *= v.groupAlpha;
        if (item.color.a <= 0.0f) return;
        item.graphic = v.graphic;
        item.canvas = v.canvas;
        item.sortingOrder = v.sortingOrder;
        item.drawIndex = v.drawIndex;
        v.graphic->GetTransform().WorldCorners(item.corners);
        item.clipped = v.clipped;
        item.clip = v.clip;
        items_.push_back(item);
    });
    // std::sort is not stable, so the draw index must settle ties within a sorting order.
    std::sort(items_.begin(), items_.end(), [](const UiDrawItem& a, const UiDrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.drawIndex < b.drawIndex;
    });
}

}  // namespace Engine
