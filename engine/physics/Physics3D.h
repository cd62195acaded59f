#pragma once
// The few 3D needs of one World: ray casts against box colliders and the
// stepping of simple rigid bodies. Made on first use (Physics3D::For(world)),
// stepped in the FixedStep phase.
//
// Ray cast order: by distance, then by creation order (the collider first
// registered earlier first). Steady steps and casts allocate nothing.

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/Ray.h"

namespace Engine {

class BoxCollider;
class Rigidbody;
class World;

class Physics3D {
public:
    // The 3D physics of the world, made (and hooked into FixedStep) on first use.
    static Physics3D& For(World& world);
    // The 3D physics of the world, or nullptr when none was made (or it is gone).
    static Physics3D* Find(const World& world);

    ~Physics3D();
    Physics3D(const Physics3D&) = delete;
    Physics3D& operator=(const Physics3D&) = delete;

    // Units per second squared; default (0, -9.81, 0).
    Vec3 Gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity) { gravity_ = gravity; }

    // ---- Ray casts; `maxDistance` may be infinite; `out` is cleared first
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
    std::size_t RaycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& out);

    // One fixed step of the bodies (the World's FixedStep hook calls it).
    void FixedStep();

private:
    friend class BoxCollider;
    friend class Rigidbody;
    friend class SystemTable;

    explicit Physics3D(World& world);

    void Add(BoxCollider& c);
    void Remove(BoxCollider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    static bool Hit(const BoxCollider& c, const Ray& ray, float maxDistance, RaycastHit& hit);

    World& world_;
    std::uint64_t hook_ = 0;  // the World's FixedStep hook stepping this
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<BoxCollider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::uint64_t nextOrder_ = 1;
};

}  // namespace Engine
