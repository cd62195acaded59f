#pragma once
// Turns its object by a fixed rotation every frame (per frame, not per second).
// The screen turns about z only, so the z angle is what shows.

#include "engine/core/Component.h"
#include "engine/base/Math.h"

namespace Engine {
class FieldVisitor;
}

namespace Brenk {

class EndlessRotation final : public Engine::Component {
public:
    // Euler angles in degrees per frame.
    Engine::Vec3 current_speed{0.0f, 0.0f, 1.0f};

    Engine::Vec3 speed() const { return speed_; }
    void set_speed(Engine::Vec3 value);
    void Describe(Engine::FieldVisitor& v);

private:
    void Awake() override;
    void Update() override;

    Engine::Vec3 speed_{0.0f, 0.0f, 1.0f};
    float rotate_per_frame_ = 1.0f;
};

}  // namespace Brenk
