/*
 * Works out which part of the main camera's frame each other enabled camera shows, and where. Each
 * world box is turned into frame pixels through the main camera, and Collect refills the one list
 * it returns.
 */
#include "engine/physics/CameraViewList.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Camera.h"
#include "engine/platform/Screen.h"

namespace Engine {
namespace {

Rect Intersection(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that don't meet get size 0, not a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

std::span<const CameraView> CameraViewList::Collect(World& world) {
    views_.clear();
    const Camera* main = Camera::Main(world);
    if (main == nullptr) return views_;
    const float mainHeight = main->PixelRect().height;
    if (mainHeight <= 0.0f) return views_;
    // Frame pixels per world unit, the same across and up (the aspect is the rectangle's).
    const float pixelsPerUnit = mainHeight / (2.0f * main->OrthographicSize());
    const Vec2 screen = world.GetScreen().Size();
    for (const Camera* camera : Camera::All(world)) {
        if (camera == main) continue;
        CameraView v;
        v.camera = camera;
        v.target = camera->PixelRect();
        v.clip = Intersection(v.target, {0.0f, 0.0f, screen.x, screen.y});
        // This also ensures the target has a size, so WorldRect isn't empty and the scale below
        // has a nonzero divisor.
        if (v.clip.width <= 0.0f || v.clip.height <= 0.0f) continue;
        const Rect seen = camera->WorldRect();
        const Vec2 centre = main->WorldToScreenPoint(Vec3(seen.Center())).xy();
        const Vec2 size = seen.Size() * pixelsPerUnit;
        v.source = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
        // Height alone is enough, as source and target share one aspect. At 100 pixels per unit, a
        // camera of size 2 has a source 400 high; a target 200 high gives 0.5.
        v.scale = v.target.height / v.source.height;
        views_.push_back(v);
    }
    return views_;
}

}  // namespace Engine
