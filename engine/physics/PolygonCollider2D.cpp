/*
 * Turns an editable outline into scaled convex pieces. TakeShapeChanges refreshes the unscaled
 * triangles, and BuildShape reads them, so it has to run after a change is taken.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <fmt/format.h>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"

namespace Engine {

void PolygonCollider2D::Describe(FieldVisitor& v) {
    Collider2D::Describe(v);
    v.Field("points", points_);
}

bool PolygonCollider2D::BuildShape(Vec2 scale, Shape2D& out) const {
    out.isCircle = false;
    out.pieces.clear();
    const Vec2 o = Offset();
    for (const ConvexPiece& t : triangles_) {
        Vec2 corners[3];
        for (int i = 0; i < 3; ++i) corners[i] = Vec2::Scale(t.corners[i] + o, scale);
        ConvexPiece piece;
        // Rebuilding each triangle restores counter-clockwise order after a mirroring scale and
        // drops triangles that a zero scale has flattened.
        if (MakeConvexPiece(corners, 3, piece)) out.pieces.push_back(piece);
    }
    return !out.pieces.empty();
}

bool PolygonCollider2D::TakeShapeChanges() {
    // built_ makes the first call go through even for an empty outline, which would equal the
    // empty builtPoints_.
    if (built_ && builtPoints_ == points_) return false;
    built_ = true;
    builtPoints_ = points_;
    if (!Triangulate(points_, triangles_))
        Log::Error(fmt::format("PolygonCollider2D on '{}': the outline of {} points has no area or crosses itself",
                               GetGameObject().Name(), points_.size()));
    return true;
}

}  // namespace Engine
