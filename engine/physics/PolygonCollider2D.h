#pragma once
// A polygon collider: one closed outline (any winding, convex or not, no
// self-crossings), moved by the offset. It is split into triangles once per
// change; an outline that cannot be split is logged and takes no part.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace Engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) { points_ = std::move(points); }

    void Describe(FieldVisitor& visitor);

protected:
    bool BuildShape(Vec2 scale, Shape2D& out) const override;
    bool TakeShapeChanges() override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<Vec2> builtPoints_;
    bool built_ = false;
    std::vector<ConvexPiece> triangles_;  // of the unscaled outline
};

}  // namespace Engine
