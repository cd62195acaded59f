#pragma once
// Where the screen's edges lie in world units of an orthographic camera, and
// conversions between screen and world. Without a camera the edges are 0 and
// points pass through unchanged.

#include "engine/base/Math.h"

namespace Engine {
class Camera;
}

namespace Brenk {

class GetScreen {
public:
    // The main camera; else the first camera whose object is "Main Camera"; else the first camera; else null.
    static Engine::Camera* FindCamera();

    // ---- Edges of FindCamera(): position p, half-height s, aspect a
    static float left();    // p.x - s * a
    static float right();   // p.x + s * a
    static float bottom();  // p.y - s
    static float top();     // p.y + s
    static float width();   // s * a * 2
    static float height();  // s * 2
    // Lower-left and upper-right corners of the view, at the camera's z.
    static Engine::Vec3 MinWorld(const Engine::Camera& cam);
    static Engine::Vec3 MaxWorld(const Engine::Camera& cam);

    // ---- Conversions through FindCamera(); z of a screen point is the distance from the camera
    static Engine::Vec3 ScreenToWorldPoint(Engine::Vec3 point);
    static Engine::Vec2 WorldToScreenPoint(Engine::Vec3 point);

    static constexpr const char* kMainCameraName = "Main Camera";
};

}  // namespace Brenk
