#pragma once
// One hit of a 2D ray cast, in engine units.

#include "engine/base/Math.h"

namespace Engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;           // unit, facing the ray; -direction for a ray that starts inside
    float distance = 0.0f; // from the origin along the ray
};

}  // namespace Engine
