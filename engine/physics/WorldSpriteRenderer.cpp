/*
 * Turns a sprite, its pivot and its scale into a rectangle in local units, then into world corners
 * and a world box. LocalRect feeds WorldCorners, which feeds Bounds. The results are computed at
 * each call, so they follow the transform without any refresh step.
 */
#include "engine/physics/WorldSpriteRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace Engine {

void WorldSpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    SetDrawn(sprite_.asset, std::move(sprite));
    // Resets the address with the asset, so the reference does not pair the new sprite with the
    // address of the previous one.
    sprite_.address = {};
}

void WorldSpriteRenderer::SetPixelsPerUnit(float pixels) {
    // The negated comparison also refuses NaN, for which every comparison is false; infinity needs
    // the second test. The old scale stays in place.
    if (!(pixels > 0.0f) || !std::isfinite(pixels)) {
        Log::Error(fmt::format("WorldSpriteRenderer: pixels per unit must be above 0, got {}", pixels));
        return;
    }
    SetDrawn(pixelsPerUnit_, pixels);
}

Rect WorldSpriteRenderer::LocalRect() const {
    const Sprite* s = sprite_.Get();
    if (s == nullptr) return {};
    // A bad value read from data draws at the default scale rather than at infinity.
    const float ppu = pixelsPerUnit_ > 0.0f && std::isfinite(pixelsPerUnit_) ? pixelsPerUnit_ : kDefaultPixelsPerUnit;
    // A drawn size of 200 by 100 at 100 pixels per unit gives 2 by 1 units; a pivot of (0.5, 0)
    // then puts the rectangle's corner at x = -1, y = 0.
    const Vec2 size = s->DrawnSize() / ppu;
    return {-s->pivot.x * size.x, -s->pivot.y * size.y, size.x, size.y};
}

void WorldSpriteRenderer::WorldCorners(Vec3 (&corners)[4]) const {
    const Rect r = LocalRect();
    const Transform& t = GetTransform();
    // The order follows the sprite's own corners, so under rotation or mirroring corner 0 need not
    // be the lowest or leftmost in the world.
    corners[0] = t.TransformPoint({r.x, r.y, 0.0f});
    corners[1] = t.TransformPoint({r.x, r.y + r.height, 0.0f});
    corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0.0f});
    corners[3] = t.TransformPoint({r.x + r.width, r.y, 0.0f});
}

Rect WorldSpriteRenderer::Bounds() const {
    if (sprite_.Get() == nullptr) {
        const Vec3 p = GetTransform().Position();
        return {p.x, p.y, 0.0f, 0.0f};
    }
    Vec3 c[4];
    WorldCorners(c);
    // Rotation can make any corner the outermost, so all four are compared: a 1 by 1 square turned
    // by 45 degrees has a box about 1.41 wide.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec3& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void WorldSpriteRenderer::Describe(FieldVisitor& v) {
    // Hands over the fields themselves, so values written here do not pass the check in
    // SetPixelsPerUnit; LocalRect tests the scale again for that reason.
    v.Field("sprite", sprite_).Field("color", color_).Field("sortingOrder", sortingOrder_).Field("pixelsPerUnit", pixelsPerUnit_);
}

}  // namespace Engine
