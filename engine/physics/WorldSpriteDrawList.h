#pragma once
// The world-unit sprites of a frame, as data: each active, enabled
// WorldSpriteRenderer with a sprite, as the four screen-pixel corners the main
// camera puts it at, in draw order (sorting order, then hierarchy order). The
// desktop renderer draws them among the screen-pixel sprites; headless runs and
// tests read the list. Empty without a main camera.
//
//   for (const WorldSpriteDrawItem& item : list.Collect(world)) painter.DrawSprite(item.sprite, item.corners, item.color);

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

class Camera;
class World;
class WorldSpriteRenderer;
struct Sprite;

struct WorldSpriteDrawItem {
    const WorldSpriteRenderer* renderer = nullptr;
    const Sprite* sprite = nullptr;
    Vec2 corners[4]{};  // screen pixels: bottom-left, top-left, top-right, bottom-right of the sprite
    Color color{};
    int order = 0;
    std::uint32_t index = 0;  // place in the hierarchy walk
};

class WorldSpriteDrawList {
public:
    WorldSpriteDrawList() { items_.reserve(64); }

    // Replaces the items with the world's sprites as they stand.
    std::span<const WorldSpriteDrawItem> Collect(World& world);
    std::span<const WorldSpriteDrawItem> Items() const { return items_; }

    // Where the camera puts the renderer's corners on the screen.
    static void ScreenCorners(const WorldSpriteRenderer& renderer, const Camera& camera, Vec2 (&corners)[4]);

private:
    std::vector<WorldSpriteDrawItem> items_;
};

}  // namespace Engine
