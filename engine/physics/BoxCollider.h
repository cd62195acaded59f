#pragma once
// A 3D box collider for ray casts (drop places that a ray through the screen
// meets). `center` and `size` are in the object's local units; the box turns
// with the object's rotation about z and scales with its world scale. It joins
// the Physics3D of its World while active and enabled. 3D bodies do not
// collide with it: it only answers ray casts.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/base/Math.h"

namespace Engine {

class FieldVisitor;
class Physics3D;

class BoxCollider : public Component {
public:
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center) { center_ = center; }
    Vec3 Size() const { return size_; }
    void SetSize(Vec3 size) { size_ = size; }

    void Describe(FieldVisitor& visitor);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics3D;

    Vec3 center_;
    Vec3 size_{1.0f, 1.0f, 1.0f};
    Physics3D* physics_ = nullptr;
    std::uint64_t order_ = 0;  // creation order, from the first registration
};

}  // namespace Engine
