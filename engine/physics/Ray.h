#pragma once
// A 3D ray and one hit of a 3D ray cast, in world units.

#include "engine/base/Math.h"

namespace Engine {

class BoxCollider;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length when made by the engine
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vec3 point;
    Vec3 normal;           // unit, facing the ray; -direction for a ray that starts inside
    float distance = 0.0f; // from the origin along the ray
};

}  // namespace Engine
