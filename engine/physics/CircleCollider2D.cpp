/*
 * Turns a radius into a circle shape for the base class and reports when that radius differs from
 * the one last built.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/content/FieldVisitor.h"

namespace Engine {

void CircleCollider2D::Describe(FieldVisitor& v) {
    Collider2D::Describe(v);
    v.Field("radius", radius_);
}

bool CircleCollider2D::BuildShape(Vec2 scale, Shape2D& out) const {
    out.isCircle = true;
    out.pieces.clear();
    out.center = Vec2::Scale(Offset(), scale);
    // Radius 0.5 under scale (-2, 1) gives 1.0: a mirrored axis counts by its size.
    out.radius = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return out.radius > 0.0f;
}

bool CircleCollider2D::TakeShapeChanges() {
    if (builtRadius_ == radius_) return false;
    builtRadius_ = radius_;
    return true;
}

}  // namespace Engine
