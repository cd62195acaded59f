/*
 * Holds a 2D body's settings and passes changes on to its Box2D body. While body_ is null the
 * setters only store their values and the getters return them; afterwards velocities are read from
 * Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/physics/Physics2D.h"

namespace Engine {

std::span<const EnumName<BodyType2D>> EnumNames(BodyType2D) {
    static constexpr EnumName<BodyType2D> names[] = {{"Dynamic", BodyType2D::Dynamic},
                                                     {"Kinematic", BodyType2D::Kinematic}};
    return names;
}

void Rigidbody2D::Describe(FieldVisitor& v) {
    v.Field("bodyType", type_).Field("mass", mass_).Field("gravityScale", gravityScale_);
}

void Rigidbody2D::SetType(BodyType2D type) {
    type_ = type;
    if (body_ == nullptr) return;
    // Box2D recomputes a body's mass from its fixtures when the type changes, so the mass set here
    // has to be applied again. A non-null body_ is taken to mean physics_ is set.
    body_->SetType(type == BodyType2D::Dynamic ? b2_dynamicBody : b2_kinematicBody);
    physics_->ApplyMass(*this);
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    if (physics_ != nullptr) physics_->ApplyMass(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_ != nullptr) body_->SetGravityScale(scale);
}

Vec2 Rigidbody2D::Velocity() const {
    if (body_ == nullptr) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    // Box2D works in meters: 3 m/s there reads as 300 units per second here.
    return {v.x * Physics2D::kUnitsPerMeter, v.y * Physics2D::kUnitsPerMeter};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    // Stored even when a body exists, but the simulation does not update this copy, so Velocity
    // prefers the body.
    velocity_ = velocity;
    if (body_ != nullptr)
        body_->SetLinearVelocity({velocity.x / Physics2D::kUnitsPerMeter, velocity.y / Physics2D::kUnitsPerMeter});
}

float Rigidbody2D::AngularVelocity() const {
    // Box2D turns in radians per second, this interface in degrees.
    return body_ == nullptr ? angularVelocity_ : body_->GetAngularVelocity() / kDegToRad;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_ != nullptr) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::OnEnable() { Physics2D::For(GetWorld()).Add(*this); }

void Rigidbody2D::OnDisable() {
    if (Physics2D* physics = Physics2D::Find(GetWorld())) physics->Remove(*this);
}

}  // namespace Engine
