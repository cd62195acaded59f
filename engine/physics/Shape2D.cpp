/*
 * Builds convex pieces and runs point, overlap, ray and bounds tests on them. Triangulate and
 * MakeConvexPiece produce counter-clockwise pieces, which the edge tests rely on for outward
 * normals. A WorldShape2D places a local shape by a pose, and the public tests take either the
 * circle path or go piece by piece through the helpers at the top. Touching counts as overlapping.
 * No state is kept between calls.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Shoelace sum, positive for counter-clockwise corners: the unit square from (0,0) gives 0.5 * (0
// + 1 + 1 + 0) = 1.
float SignedArea(const Vec2* p, int n) {
    float a = 0.0f;
    for (int i = 0; i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
    return 0.5f * a;
}

// Outward normal of the edge from corner i to i+1 (counter-clockwise piece), not normalised.
Vec2 EdgeNormal(const ConvexPiece& p, int i) {
    const Vec2 e = p.corners[(i + 1) % p.count] - p.corners[i];
    return {e.y, -e.x};
}

// Inside means not in front of any edge, so points on the border count. Clockwise corners would
// turn the test around.
bool PieceContains(const ConvexPiece& p, Vec2 point) {
    for (int i = 0; i < p.count; ++i)
        if (Dot(EdgeNormal(p, i), point - p.corners[i]) > 0.0f) return false;
    return true;
}

void Project(const ConvexPiece& p, Vec2 axis, float& lo, float& hi) {
    lo = hi = Dot(axis, p.corners[0]);
    for (int i = 1; i < p.count; ++i) {
        const float d = Dot(axis, p.corners[i]);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

bool SeparatedOnEdgesOf(const ConvexPiece& a, const ConvexPiece& b) {
    for (int i = 0; i < a.count; ++i) {
        // The axis need not be unit length: both projections are stretched alike, and only their
        // order matters.
        const Vec2 axis = EdgeNormal(a, i);
        float aLo, aHi, bLo, bHi;
        Project(a, axis, aLo, aHi);
        Project(b, axis, bLo, bHi);
        // Strict comparisons, so pieces that just touch are not separated.
        if (aHi < bLo || bHi < aLo) return true;
    }
    return false;
}

bool PiecesOverlap(const ConvexPiece& a, const ConvexPiece& b) {
    // Both sets of edges are needed, as the separating axis of two convex pieces may belong to
    // either one.
    return !SeparatedOnEdgesOf(a, b) && !SeparatedOnEdgesOf(b, a);
}

float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = Dot(ab, ab);
    // A segment of zero length is treated as the point a. Clamping t keeps the nearest point on
    // the segment: for p (3,4), a (0,0) and b (2,0), t = 6 / 4 becomes 1 and the result is 1 + 16
    // = 17.
    float t = len2 > 0.0f ? Dot(p - a, ab) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const Vec2 d = p - (a + ab * t);
    return Dot(d, d);
}

bool PieceCircleOverlap(const ConvexPiece& p, Vec2 c, float r) {
    // The edge distances alone would miss a small circle lying wholly inside the piece.
    if (PieceContains(p, c)) return true;
    for (int i = 0; i < p.count; ++i)
        if (SegmentDistanceSquared(c, p.corners[i], p.corners[(i + 1) % p.count]) <= r * r) return true;
    return false;
}

// Clips the ray against each edge's half-plane, keeping the span from lower to upper that is
// inside them all. For the unit square and a ray from (-2, 0.5) along +x, the left edge raises
// lower to 2 and the right edge cuts upper to 3, so the hit is at 2. d must be unit length for
// this to be a distance.
bool RayPiece(const ConvexPiece& p, Vec2 o, Vec2 d, float maxDistance, float& distance, Vec2& normal) {
    float lower = 0.0f;
    float upper = maxDistance;
    int entering = -1;
    for (int i = 0; i < p.count; ++i) {
        const Vec2 n = EdgeNormal(p, i);
        const float num = Dot(n, p.corners[i] - o);
        const float denom = Dot(n, d);
        if (denom == 0.0f) {
            // Parallel to this edge: a negative num puts the origin in front of it, where no part
            // of the ray can enter.
            if (num < 0.0f) return false;
        } else if (denom < 0.0f) {
            const float t = num / denom;
            if (t > lower) {
                lower = t;
                entering = i;
            }
        } else {
            upper = std::min(upper, num / denom);
        }
        if (upper < lower) return false;
    }
    distance = lower;
    // No edge raised lower above 0, so the ray started inside or on the border.
    if (entering < 0) {
        normal = -d;
    } else {
        const Vec2 n = EdgeNormal(p, entering);
        normal = n / n.Length();
    }
    return true;
}

// Solves the quadratic for the nearer crossing, with the squared length of d taken as 1, so d must
// be a unit vector. From (-5,0) along +x at a circle of radius 2 around the origin, b = -5, cc =
// 21, disc = 4 and t = 5 - 2 = 3.
bool RayCircle(Vec2 c, float r, Vec2 o, Vec2 d, float maxDistance, float& distance, Vec2& normal) {
    const Vec2 m = o - c;
    const float cc = Dot(m, m) - r * r;
    if (cc <= 0.0f) {
        distance = 0.0f;
        normal = -d;
        return true;
    }
    const float b = Dot(m, d);
    const float disc = b * b - cc;
    // The origin is outside here, so a positive b means the ray heads away, and a negative disc
    // means its line passes by.
    if (b > 0.0f || disc < 0.0f) return false;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    // Rounding can bring t slightly below 0 when the origin is very near the rim.
    distance = std::max(t, 0.0f);
    const Vec2 n = o + d * distance - c;
    const float len = n.Length();
    normal = len > 0.0f ? n / len : -d;
    return true;
}

}  // namespace

// ---- WorldShape2D

WorldShape2D::WorldShape2D(const Shape2D& s, Pose2D pose) : shape(&s), position(pose.position) {
    const float r = pose.angle * kDegToRad;
    cosAngle = std::cos(r);
    sinAngle = std::sin(r);
}

Vec2 WorldShape2D::ToWorld(Vec2 p) const {
    return {position.x + p.x * cosAngle - p.y * sinAngle, position.y + p.x * sinAngle + p.y * cosAngle};
}

void WorldShape2D::PieceCorners(std::size_t index, ConvexPiece& out) const {
    const ConvexPiece& local = shape->pieces[index];
    out.count = local.count;
    // Turning and moving keep the winding, so the placed piece still suits the counter-clockwise
    // tests.
    for (int i = 0; i < local.count; ++i) out.corners[i] = ToWorld(local.corners[i]);
}

// ---- Tests

bool ContainsPoint(const WorldShape2D& s, Vec2 point) {
    if (s.shape->isCircle) {
        const Vec2 d = point - s.CircleCenter();
        return Dot(d, d) <= s.shape->radius * s.shape->radius;
    }
    ConvexPiece p;
    for (std::size_t i = 0; i < s.shape->pieces.size(); ++i) {
        s.PieceCorners(i, p);
        if (PieceContains(p, point)) return true;
    }
    return false;
}

bool Overlaps(const WorldShape2D& a, const WorldShape2D& b) {
    if (a.shape->isCircle && b.shape->isCircle) {
        const Vec2 d = a.CircleCenter() - b.CircleCenter();
        const float r = a.shape->radius + b.shape->radius;
        return Dot(d, d) <= r * r;
    }
    if (a.shape->isCircle || b.shape->isCircle) {
        // Sorting the pair by kind lets one loop serve both argument orders.
        const WorldShape2D& circle = a.shape->isCircle ? a : b;
        const WorldShape2D& poly = a.shape->isCircle ? b : a;
        const Vec2 c = circle.CircleCenter();
        ConvexPiece p;
        for (std::size_t i = 0; i < poly.shape->pieces.size(); ++i) {
            poly.PieceCorners(i, p);
            if (PieceCircleOverlap(p, c, circle.shape->radius)) return true;
        }
        return false;
    }
    ConvexPiece pa, pb;
    for (std::size_t i = 0; i < a.shape->pieces.size(); ++i) {
        a.PieceCorners(i, pa);
        for (std::size_t j = 0; j < b.shape->pieces.size(); ++j) {
            b.PieceCorners(j, pb);
            if (PiecesOverlap(pa, pb)) return true;
        }
    }
    return false;
}

bool RayHit(const WorldShape2D& s, Vec2 origin, Vec2 direction, float maxDistance, float& distance, Vec2& normal) {
    if (s.shape->isCircle)
        return RayCircle(s.CircleCenter(), s.shape->radius, origin, direction, maxDistance, distance, normal);
    bool hit = false;
    ConvexPiece p;
    for (std::size_t i = 0; i < s.shape->pieces.size(); ++i) {
        s.PieceCorners(i, p);
        float d;
        Vec2 n;
        // The nearest piece wins, and on equal distances the earlier one. An origin inside one
        // piece gives 0, which no other piece can beat.
        if (RayPiece(p, origin, direction, maxDistance, d, n) && (!hit || d < distance)) {
            hit = true;
            distance = d;
            normal = n;
        }
    }
    return hit;
}

void Bounds(const WorldShape2D& s, Vec2& min, Vec2& max) {
    if (s.shape->isCircle) {
        const Vec2 c = s.CircleCenter();
        const Vec2 r{s.shape->radius, s.shape->radius};
        min = c - r;
        max = c + r;
        return;
    }
    // Starts inside out so the first corner sets both limits; a shape without pieces leaves min
    // above max.
    constexpr float big = std::numeric_limits<float>::max();
    min = {big, big};
    max = {-big, -big};
    for (const ConvexPiece& local : s.shape->pieces) {
        for (int i = 0; i < local.count; ++i) {
            const Vec2 w = s.ToWorld(local.corners[i]);
            min = {std::min(min.x, w.x), std::min(min.y, w.y)};
            max = {std::max(max.x, w.x), std::max(max.y, w.y)};
        }
    }
}

// ---- Building

bool MakeConvexPiece(const Vec2* points, int count, ConvexPiece& out) {
    // The upper limit matches the room in out.corners. The points must not lie inside out, which
    // is written while they are still being read.
    if (count < 3 || count > ConvexPiece::kMaxCorners) return false;
    // Gift wrapping: small counts, and it drops repeated and collinear corners.
    int start = 0;
    // The leftmost point, the lowest of them on a tie, is sure to be a hull corner, so the walk
    // can end on returning to it.
    for (int i = 1; i < count; ++i)
        if (points[i].x < points[start].x || (points[i].x == points[start].x && points[i].y < points[start].y))
            start = i;
    out.count = 0;
    int current = start;
    for (int guard = 0; guard <= count; ++guard) {
        out.corners[out.count++] = points[current];
        int next = current == 0 ? 1 : 0;
        for (int i = 0; i < count; ++i) {
            if (i == current) continue;
            const float c = Cross(points[next] - points[current], points[i] - points[current]);
            const Vec2 di = points[i] - points[current];
            const Vec2 dn = points[next] - points[current];
            // Turn clockwise from the candidate means the candidate is not on the hull; prefer the farther of collinear ones.
            if (c < 0.0f || (c == 0.0f && Dot(di, di) > Dot(dn, dn))) next = i;
        }
        current = next;
        if (current == start || out.count == ConvexPiece::kMaxCorners) break;
    }
    // Stopping away from start means the hull did not close; fewer than three corners means the
    // points were collinear or repeated.
    if (current != start || out.count < 3) return false;
    return SignedArea(out.corners, out.count) > 0.0f;
}

// Ear clipping: cuts off one convex corner at a time while no other corner lies in its triangle,
// giving at most n - 2 triangles. On failure out is left empty.
bool Triangulate(const std::vector<Vec2>& outline, std::vector<ConvexPiece>& out) {
    out.clear();
    const int n = static_cast<int>(outline.size());
    if (n < 3) return false;
    std::vector<int> ring(static_cast<std::size_t>(n));
    const float area = SignedArea(outline.data(), n);
    // Also catches crossed outlines whose halves cancel, such as (0,0), (1,1), (1,0), (0,1).
    if (area == 0.0f) return false;
    // ring holds indices in counter-clockwise order: a clockwise outline of four corners is read
    // as 3, 2, 1, 0. Cutting corners then leaves the outline itself alone.
    for (int i = 0; i < n; ++i) ring[static_cast<std::size_t>(i)] = area > 0.0f ? i : n - 1 - i;
    auto at = [&](int k) { return outline[static_cast<std::size_t>(ring[static_cast<std::size_t>(k)])]; };
    while (ring.size() > 3) {
        const int m = static_cast<int>(ring.size());
        bool clipped = false;
        for (int k = 0; k < m && !clipped; ++k) {
            const Vec2 a = at((k + m - 1) % m), b = at(k), c = at((k + 1) % m);
            if (Cross(b - a, c - b) <= 0.0f) continue;  // reflex or flat corner
            bool empty = true;
            for (int j = 0; j < m && empty; ++j) {
                if (j == k || j == (k + 1) % m || j == (k + m - 1) % m) continue;
                const Vec2 p = at(j);
                // The comparisons include the border, so a corner lying on the triangle's edge
                // also blocks the cut.
                if (Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f)
                    empty = false;
            }
            if (!empty) continue;
            ConvexPiece t;
            t.count = 3;
            t.corners[0] = a;
            t.corners[1] = b;
            t.corners[2] = c;
            out.push_back(t);
            ring.erase(ring.begin() + k);
            // Ends the scan, since m and k describe the ring before the erase. Each pass of the
            // outer loop removes one corner or returns, so it must finish.
            clipped = true;
        }
        if (!clipped) {
            // No ear: drop a flat corner, else the outline crosses itself.
            bool removed = false;
            for (int k = 0; k < m && !removed; ++k) {
                const Vec2 a = at((k + m - 1) % m), b = at(k), c = at((k + 1) % m);
                // A flat corner adds no area, so it can go without a triangle, and its neighbours
                // may then form an ear.
                if (Cross(b - a, c - b) == 0.0f) {
                    ring.erase(ring.begin() + k);
                    removed = true;
                }
            }
            if (!removed) {
                out.clear();
                return false;
            }
        }
    }
    const Vec2 a = at(0), b = at(1), c = at(2);
    // The last three corners can be flat; they then add nothing, and the result rests on the
    // triangles already cut.
    if (Cross(b - a, c - b) > 0.0f) {
        ConvexPiece t;
        t.count = 3;
        t.corners[0] = a;
        t.corners[1] = b;
        t.corners[2] = c;
        out.push_back(t);
    }
    return !out.empty();
}

}  // namespace Engine
