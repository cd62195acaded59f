/*
 * Adds the box to its world's Physics3D on enable, removes it on disable and lists its two fields.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/content/FieldVisitor.h"
#include "engine/physics/Physics3D.h"

namespace Engine {

void BoxCollider::Describe(FieldVisitor& v) { v.Field("center", center_).Field("size", size_); }

void BoxCollider::OnEnable() { Physics3D::For(GetWorld()).Add(*this); }

void BoxCollider::OnDisable() {
    if (Physics3D* physics = Physics3D::Find(GetWorld())) physics->Remove(*this);
}

}  // namespace Engine
