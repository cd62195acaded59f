#pragma once
// An orthographic camera: it sees a box of 2 * size (height) by 2 * size *
// aspect (width) around its position, looking along +z, turned with its
// object's rotation about z; it draws on the whole screen. Conversions:
//   viewport: (0, 0) bottom-left to (1, 1) top-right of the view, z = depth in front of the camera
//   screen:   pixels of the World's screen, origin bottom-left, z = depth
// The main camera is the first enabled camera (in the order they were enabled)
// whose object is tagged "MainCamera".

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace Engine {

class FieldVisitor;
class World;

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // ---- Finding
    static Camera* Main(World& world);
    // Every enabled camera of the world, in the order they were enabled.
    static std::span<Camera* const> All(World& world);

    // ---- Fields
    // Half the visible height in world units; must be above 0 (else refused with a log).
    float OrthographicSize() const { return size_; }
    void SetOrthographicSize(float size);
    // Width over height of the screen (1 while the screen has no height).
    float Aspect() const;

    // ---- Conversions
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // From the camera's plane through the screen point, along the view (+z).
    Ray ScreenPointToRay(Vec2 screen) const;

    void Describe(FieldVisitor& visitor);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float size_ = 5.0f;
};

}  // namespace Engine
