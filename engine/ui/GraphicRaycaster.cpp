/*
 * Collects the hits on a single canvas, the one on this object, and sorts them by depth; when
 * canvas or raycaster is off, the caller gets an empty list, not old hits.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiTree.h"

namespace Engine {

void GraphicRaycaster::Raycast(Vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    Canvas* canvas = UiTree::EnabledComponent<Canvas>(GetGameObject());
    if (canvas == nullptr || !IsActiveAndEnabled()) return;
    UiTree::ForEachGraphicOf(*canvas, [&](const UiTree::Visit& v) {
        if (UiTree::Hits(v, screen)) out.push_back(UiTree::MakeResult(v, screen));
    });
    std::sort(out.begin(), out.end(), UiTree::FrontFirst);
}

}  // namespace Engine
