/*
 * Collects forces and impulses for a body and enters it in the World's 3D physics while enabled.
 * The sums wait here until Physics3D::FixedStep uses and clears them.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics3D.h"

namespace Engine {

void Rigidbody::Describe(FieldVisitor& v) {
    v.Field("mass", mass_).Field("drag", drag_).Field("useGravity", useGravity_).Field("isKinematic", isKinematic_);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z)) {
        Log::Error("Rigidbody on '" + GetGameObject().Name() + "': a force that is not finite was ignored");
        return;
    }
    if (mode == ForceMode::Force)
        force_ = force_ + force;
    else
        impulse_ = impulse_ + force;
}

void Rigidbody::OnEnable() { Physics3D::For(GetWorld()).Add(*this); }

void Rigidbody::OnDisable() {
    // Find, unlike For, does not make a physics just to leave it.
    if (Physics3D* physics = Physics3D::Find(GetWorld())) physics->Remove(*this);
}

}  // namespace Engine
