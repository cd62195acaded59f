#pragma once
// A 2D body for the colliders on the same object. Kinematic bodies follow their
// transform (and their velocity); dynamic bodies fall with gravity, are pushed
// by solid colliders and write their place back to the transform after each
// fixed step. A collider without a body is static. Colliders on child objects
// are not part of this body: they stay static and follow their own transforms.
//
// Units: engine units (pixels on a screen-space canvas) and degrees.

#include <cstdint>
#include <span>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/base/Math.h"
#include "engine/physics/Shape2D.h"

class b2Body;

namespace Engine {

class Physics2D;

enum class BodyType2D { Dynamic, Kinematic };

class Rigidbody2D : public Component {
public:
    // ---- Fields
    BodyType2D Type() const { return type_; }
    void SetType(BodyType2D type);
    float Mass() const { return mass_; }
    void SetMass(float mass);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // ---- Motion (units per second, degrees per second); read or set between steps
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    void Describe(FieldVisitor& visitor);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;

    BodyType2D type_ = BodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;

    // Kept by Physics2D.
    Physics2D* physics_ = nullptr;
    b2Body* body_ = nullptr;
    Pose2D pose_;
    Vec2 velocity_;          // until the body is made
    float angularVelocity_ = 0.0f;
    std::int32_t index_ = -1;
};

// Names of body types in templates: "Dynamic", "Kinematic".
std::span<const EnumName<BodyType2D>> EnumNames(BodyType2D);

}  // namespace Engine
