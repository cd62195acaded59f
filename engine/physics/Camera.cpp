#include "engine/physics/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

constexpr float kDefaultSize = 5.0f;

// The enabled cameras of one World, in its system table.
class CameraList {
public:
    explicit CameraList(World&) { cameras.reserve(4); }
    std::vector<Camera*> cameras;
};

bool ValidSize(float size) { return size > 0.0f && std::isfinite(size); }

}  // namespace

Camera* Camera::Main(World& world) {
    for (Camera* c : All(world))
        if (c->GetGameObject().CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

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
    size_ = size;
}

float Camera::Aspect() const {
    const Screen& screen = GetWorld().GetScreen();
    return screen.Height() > 0 ? static_cast<float>(screen.Width()) / static_cast<float>(screen.Height()) : 1.0f;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    const Vec3 offset = world - t.Position();
    const Vec2 local = offset.xy().Rotated(-t.Rotation());
    const float height = 2.0f * size_;
    return {local.x / (height * Aspect()) + 0.5f, local.y / height + 0.5f, offset.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Transform& t = GetTransform();
    const float height = 2.0f * size_;
    const Vec2 local{(viewport.x - 0.5f) * height * Aspect(), (viewport.y - 0.5f) * height};
    const Vec3 p = t.Position();
    return Vec3{p.xy() + local.Rotated(t.Rotation()), p.z + viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Vec2 size = GetWorld().GetScreen().Size();
    return {v.x * size.x, v.y * size.y, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 size = GetWorld().GetScreen().Size();
    const float x = size.x > 0.0f ? screen.x / size.x : 0.5f;
    const float y = size.y > 0.0f ? screen.y / size.y : 0.5f;
    return ViewportToWorldPoint({x, y, screen.z});
}

Ray Camera::ScreenPointToRay(Vec2 screen) const { return {ScreenToWorldPoint({screen, 0.0f}), {0.0f, 0.0f, 1.0f}}; }

void Camera::Describe(FieldVisitor& v) { v.Field("orthographicSize", size_); }

void Camera::OnEnable() {
    if (!ValidSize(size_)) {
        Log::Error(fmt::format("Camera on '{}': orthographic size {} is not above 0; using {}", GetGameObject().Name(),
                               size_, kDefaultSize));
        size_ = kDefaultSize;
    }
    GetWorld().Systems().Get<CameraList>().cameras.push_back(this);
}

void Camera::OnDisable() {
    if (CameraList* list = GetWorld().Systems().Find<CameraList>()) std::erase(list->cameras, this);
}

}  // namespace Engine
