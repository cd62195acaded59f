#pragma once
// The exact shape of a 2D collider in its body's frame, in engine units (the
// units of transforms: pixels on a screen-space canvas). Box2D only finds the
// candidates of a query or a trigger; the answer comes from these shapes, so
// it does not depend on Box2D's skin or on the units-per-meter scale.

#include <cstddef>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

// A convex polygon, counter-clockwise, at most 8 corners (Box2D's limit).
struct ConvexPiece {
    static constexpr int kMaxCorners = 8;
    int count = 0;
    Vec2 corners[kMaxCorners];
};

struct Shape2D {
    bool isCircle = false;
    Vec2 center;          // circle
    float radius = 0.0f;  // circle
    std::vector<ConvexPiece> pieces;  // box (one piece) or polygon (triangles)
};

// Where a body is: position in engine units, rotation in degrees.
struct Pose2D {
    Vec2 position;
    float angle = 0.0f;
};

// A shape placed in the world, ready for exact tests.
struct WorldShape2D {
    const Shape2D* shape = nullptr;
    Vec2 position;
    float cosAngle = 1.0f;
    float sinAngle = 0.0f;

    explicit WorldShape2D(const Shape2D& s, Pose2D pose);
    Vec2 ToWorld(Vec2 local) const;
    // One piece in world space.
    void PieceCorners(std::size_t index, ConvexPiece& out) const;
    Vec2 CircleCenter() const { return ToWorld(shape->center); }
};

// Exact tests; a point or shape on the border counts as inside/overlapping.
bool ContainsPoint(const WorldShape2D& s, Vec2 point);
bool Overlaps(const WorldShape2D& a, const WorldShape2D& b);
// Nearest hit of the ray within [0, maxDistance]; `direction` is a unit vector.
// A ray that starts inside hits at distance 0 with the normal facing back along it.
bool RayHit(const WorldShape2D& s, Vec2 origin, Vec2 direction, float maxDistance, float& distance, Vec2& normal);
// World bounds as min/max corners.
void Bounds(const WorldShape2D& s, Vec2& min, Vec2& max);

// ---- Building shapes
// The convex piece of `points` (any winding); false when it has no area.
bool MakeConvexPiece(const Vec2* points, int count, ConvexPiece& out);
// Splits a simple polygon (any winding, no self-crossings) into triangles by ear
// clipping. False, with `out` empty, when the outline is degenerate or crosses itself.
bool Triangulate(const std::vector<Vec2>& outline, std::vector<ConvexPiece>& out);

}  // namespace Engine
