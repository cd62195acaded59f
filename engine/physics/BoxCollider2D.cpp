/*
 * Builds the rectangle as one convex piece from four scaled corners.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/content/FieldVisitor.h"

namespace Engine {

void BoxCollider2D::Describe(FieldVisitor& v) {
    Collider2D::Describe(v);
    v.Field("size", size_);
}

bool BoxCollider2D::BuildShape(Vec2 scale, Shape2D& out) const {
    const Vec2 h = size_ * 0.5f;
    const Vec2 o = Offset();
    const Vec2 corners[4] = {Vec2::Scale(o + Vec2{-h.x, -h.y}, scale), Vec2::Scale(o + Vec2{h.x, -h.y}, scale),
                             Vec2::Scale(o + Vec2{h.x, h.y}, scale), Vec2::Scale(o + Vec2{-h.x, h.y}, scale)};
    out.isCircle = false;
    out.pieces.resize(1);
    return MakeConvexPiece(corners, 4, out.pieces[0]);
}

// Answers true once per change, since asking also records the size. The first call reports the
// default size too, because builtSize_ starts negative.
bool BoxCollider2D::TakeShapeChanges() {
    if (builtSize_ == size_) return false;
    builtSize_ = size_;
    return true;
}

}  // namespace Engine
