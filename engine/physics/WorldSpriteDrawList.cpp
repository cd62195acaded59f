/*
 * Flattens the active part of the hierarchy into items_ and sorts it for drawing. Collect looks up
 * the main camera, walks each root depth first, and ScreenCorners projects each renderer's world
 * corners through that camera. The returned span views items_, so the next Collect overwrites what
 * it showed.
 */
#include "engine/physics/WorldSpriteDrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Camera.h"
#include "engine/physics/WorldSpriteRenderer.h"

namespace Engine {
namespace {

// Visits a parent before its children. An inactive or destroying object ends the walk for its
// whole subtree, so its children are not looked at.
template <class Fn>
void WalkActive(GameObject& o, Fn& fn) {
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
    fn(o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) WalkActive(*o.Child(i), fn);
}

}  // namespace

void WorldSpriteDrawList::ScreenCorners(const WorldSpriteRenderer& renderer, const Camera& camera, Vec2 (&corners)[4]) {
    Vec3 world[4];
    renderer.WorldCorners(world);
    for (int i = 0; i < 4; ++i) corners[i] = camera.WorldToScreenPoint(world[i]).xy();
}

std::span<const WorldSpriteDrawItem> WorldSpriteDrawList::Collect(World& world) {
    items_.clear();
    const Camera* camera = Camera::Main(world);
    if (camera == nullptr) return items_;
    auto collect = [&](GameObject& o) {
        for (std::size_t c = 0; c < o.ComponentCount(); ++c) {
            const auto* r = dynamic_cast<const WorldSpriteRenderer*>(o.ComponentAt(c));
            if (r == nullptr || r->IsDestroyed() || !r->Enabled() || r->GetSprite() == nullptr) continue;
            WorldSpriteDrawItem item;
            item.renderer = r;
            item.sprite = r->GetSprite().get();
            ScreenCorners(*r, *camera, item.corners);
            item.color = r->GetColor();
            item.order = r->SortingOrder();
            // Taken before the push, so the first item gets 0, the next 1, in walk order.
            item.index = static_cast<std::uint32_t>(items_.size());
            items_.push_back(item);
        }
    };
    world.ForEachRoot([&](GameObject& root) { WalkActive(root, collect); });
    // std::sort is not stable, so the index settles equal orders: orders 1, 0, 1 at indices 0, 1,
    // 2 come out as indices 1, 0, 2.
    std::sort(items_.begin(), items_.end(), [](const WorldSpriteDrawItem& a, const WorldSpriteDrawItem& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
    return items_;
}

}  // namespace Engine
