/*
 * Keeps a collider registered with the physics of its World while it is enabled, and tests points
 * against its last synced placement.
 */
#include "engine/physics/Collider2D.h"

#include "engine/content/FieldVisitor.h"
#include "engine/physics/Physics2D.h"

namespace Engine {

void Collider2D::Describe(FieldVisitor& v) { v.Field("offset", offset_).Field("isTrigger", isTrigger_); }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (physics_ == nullptr || !hasShape_) return false;
    return ContainsPoint(WorldShape2D(shape_, Physics2D::PoseOf(*this)), worldPoint);
}

void Collider2D::OnEnable() { Physics2D::For(GetWorld()).Add(*this); }

void Collider2D::OnDisable() {
    // Find may return null, so disabling does nothing when the World has no physics.
    if (Physics2D* physics = Physics2D::Find(GetWorld())) physics->Remove(*this);
}

}  // namespace Engine
