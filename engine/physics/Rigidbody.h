#pragma once
// A simple 3D rigid body: at each fixed step it takes the forces added since
// the last one, falls with the World's 3D gravity, slows by its drag and moves
// its object's transform. No rotation and no contacts: what floating
// decorations (bubbles pushed once) need. A kinematic body does not move.

#include "engine/core/Component.h"
#include "engine/base/Math.h"

namespace Engine {

class FieldVisitor;
class Physics3D;

enum class ForceMode {
    Force,    // units*mass/s^2, applied over one fixed step
    Impulse,  // units*mass/s, a one-time change of momentum
};

class Rigidbody : public Component {
public:
    // ---- Fields
    float Mass() const { return mass_; }
    void SetMass(float mass) { mass_ = mass; }
    // Linear drag per second: velocity shrinks by drag * dt each step (never below 0).
    float Drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag; }
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic) { isKinematic_ = kinematic; }

    // ---- Motion (units per second)
    Vec3 Velocity() const { return velocity_; }
    void SetVelocity(Vec3 velocity) { velocity_ = velocity; }
    // Takes effect at the next fixed step. A non-finite force is logged and ignored.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

    void Describe(FieldVisitor& visitor);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics3D;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Vec3 velocity_;
    Vec3 force_;    // summed since the last step
    Vec3 impulse_;
    Physics3D* physics_ = nullptr;
};

}  // namespace Engine
