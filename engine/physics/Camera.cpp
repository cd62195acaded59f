/*
 * Converts points between world, viewport and screen space for an orthographic camera, and keeps a
 * list of enabled cameras per world. Size and viewport rectangle are the base of it all: PixelRect
 * scales the rectangle by the screen, Aspect follows from PixelRect, and the conversions use both.
 * OnEnable repairs bad fields before the camera joins the list.
 */
#include "engine/physics/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/SystemTable.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace Engine {
namespace {

constexpr float kDefaultSize = 5.0f;

// The enabled cameras of one World, in its system table.
class CameraList {
public:
    explicit CameraList(World&) { cameras.reserve(4); }
    std::vector<Camera*> cameras;
};

// NaN fails the first comparison and infinity the second. The conversions divide by the size, so
// zero must not get in.
bool ValidSize(float size) { return size > 0.0f && std::isfinite(size); }

bool Finite(Rect r) { return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height); }

}  // namespace

Camera* Camera::Main(World& world) {
    for (Camera* c : All(world))
        if (c->GetGameObject().CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

// The span looks straight into the list, so enabling or disabling a camera can invalidate it;
// don't do either while looping over it.
std::span<Camera* const> Camera::All(World& world) {
    if (CameraList* list = world.Systems().Find<CameraList>()) return list->cameras;
    return {};
}

void Camera::SetOrthographicSize(float size) {
    if (!ValidSize(size)) {
        Log::Error(fmt::format("Camera on '{}': orthographic size {} refused; it stays {}", GetGameObject().Name(),
                               size, size_));
        return;
    }
    SetDrawn(size_, size);
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::SetViewportRect(Rect viewport) {
    if (!Finite(viewport)) {
        Log::Error(fmt::format("Camera on '{}': viewport rectangle is not finite; it stays as it was", GetGameObject().Name()));
        return;
    }
    // A negative size draws nothing, as an empty one does.
    viewport.width = std::max(0.0f, viewport.width);
    viewport.height = std::max(0.0f, viewport.height);
    SetDrawn(viewport_, viewport);
}

Rect Camera::PixelRect() const {
    const Vec2 size = GetWorld().GetScreen().Size();
    return {viewport_.x * size.x, viewport_.y * size.y, viewport_.width * size.x, viewport_.height * size.y};
}

void Camera::SetPixelRect(Rect pixels) {
    const Vec2 size = GetWorld().GetScreen().Size();
    // Shares can't be worked out from a screen without area. The stored rectangle becomes empty
    // and stays so when the screen grows, until it is set again.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        SetViewportRect({});
        return;
    }
    SetViewportRect({pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y});
}

Rect Camera::WorldRect() const {
    const Rect r = PixelRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return {};
    const Vec2 p = GetTransform().Position().xy();
    // With size 5 and aspect 1.5 the box is 15 wide and 10 high.
    const float halfHeight = size_, halfWidth = size_ * Aspect();
    return {p.x - halfWidth, p.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    const Vec3 offset = world - t.Position();
    // Turning the offset back by the camera's rotation gives view axes. With size 5 and aspect
    // 1.5, a local x of 7.5 gives 7.5 / 15 + 0.5 = 1, the right edge.
    const Vec2 local = offset.xy().Rotated(-t.Rotation());
    const float height = 2.0f * size_;
    return {local.x / (height * Aspect()) + 0.5f, local.y / height + 0.5f, offset.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Transform& t = GetTransform();
    const float height = 2.0f * size_;
    // The exact reverse of WorldToViewportPoint: viewport x 1 gives 0.5 * 10 * 1.5 = 7.5 with the
    // same numbers. The rotation is applied after scaling.
    const Vec2 local{(viewport.x - 0.5f) * height * Aspect(), (viewport.y - 0.5f) * height};
    const Vec3 p = t.Position();
    return Vec3{p.xy() + local.Rotated(t.Rotation()), p.z + viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Rect r = PixelRect();
    // An empty rectangle maps to the middle of the view, which avoids a division by zero.
    const float x = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.5f;
    const float y = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.5f;
    return ViewportToWorldPoint({x, y, screen.z});
}

Ray Camera::ScreenPointToRay(Vec2 screen) const { return {ScreenToWorldPoint({screen, 0.0f}), {0.0f, 0.0f, 1.0f}}; }

void Camera::Describe(FieldVisitor& v) { v.Field("orthographicSize", size_).Field("rect", viewport_); }

void Camera::OnEnable() {
    // Describe passes the fields to the visitor without the setters' checks, so both are checked
    // here before the camera can be used for drawing.
    if (!ValidSize(size_)) {
        Log::Error(fmt::format("Camera on '{}': orthographic size {} is not above 0; using {}", GetGameObject().Name(),
                               size_, kDefaultSize));
        size_ = kDefaultSize;
    }
    if (!Finite(viewport_) || viewport_.width < 0.0f || viewport_.height < 0.0f) {
        Log::Error(fmt::format("Camera on '{}': viewport rectangle is not a finite size; it covers the screen",
                               GetGameObject().Name()));
        viewport_ = {0.0f, 0.0f, 1.0f, 1.0f};
    }
    // Joining at the end keeps the order of enabling, which decides the choice in Main. A camera
    // that is disabled and enabled again moves to the back.
    GetWorld().Systems().Get<CameraList>().cameras.push_back(this);
}

void Camera::OnDisable() {
    if (CameraList* list = GetWorld().Systems().Find<CameraList>()) std::erase(list->cameras, this);
}

}  // namespace Engine
