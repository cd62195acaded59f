#pragma once
// The views cameras draw over the frame, as data for a renderer. The frame is
// what the main camera shows; every other enabled camera (in the order they were
// enabled) shows the part of that frame its own box covers, scaled into its pixel
// rectangle and cut to the screen. Rotations of the cameras are not drawn. With
// no main camera there are no views.
//
//   for (const CameraView& v : views.Collect(world)) painter.PushView(v.source, v.target, v.clip);

#include <span>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

class Camera;
class World;

struct CameraView {
    const Camera* camera = nullptr;
    Rect target{};  // the camera's pixel rectangle, whole (it may reach past the screen)
    Rect clip{};    // the part of the target on the screen; never empty in a listed view
    Rect source{};  // the frame's pixels the view shows, in screen pixels
    float scale = 1.0f;  // target pixels per source pixel

    // Where a point of the frame lands in the view.
    Vec2 Map(Vec2 frame) const { return target.Center() + (frame - source.Center()) * scale; }
};

class CameraViewList {
public:
    CameraViewList() { views_.reserve(4); }

    // Replaces the views with those of the world's cameras as they stand.
    std::span<const CameraView> Collect(World& world);
    std::span<const CameraView> Views() const { return views_; }

private:
    std::vector<CameraView> views_;
};

}  // namespace Engine
