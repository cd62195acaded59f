#pragma once
// Base of the 2D colliders (box, circle, polygon). A collider takes part in
// physics while it is active and enabled: it joins the Physics2D of its World
// on enable and leaves it on disable (ending its trigger contacts at once).
// Without a Rigidbody2D on the same object it is static and follows its
// object's transform; with one it moves with that body.
//
// Shape values are in the object's local units and scaled by its world scale
// (a circle by the larger of |x| and |y|). Changes to any field are picked up
// at the next fixed step or query.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/base/Math.h"
#include "engine/physics/Shape2D.h"

class b2Body;
class b2Fixture;

namespace Engine {

class FieldVisitor;
class Physics2D;
class Rigidbody2D;

class Collider2D : public Component {
public:
    // ---- Fields
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }
    // A trigger reports contacts and never pushes dynamic bodies.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) { isTrigger_ = trigger; }

    // ---- State
    // The body it moves with, or nullptr when static.
    Rigidbody2D* AttachedBody() const { return body_; }
    // True while registered with the World's physics.
    bool InPhysics() const { return physics_ != nullptr; }
    // Exact test against the collider as it was placed at the last step or query.
    bool OverlapPoint(Vec2 worldPoint) const;

    void Describe(FieldVisitor& visitor);

protected:
    Collider2D() = default;
    // The shape in the object's frame with `scale` (the world scale) applied; false when it has no area.
    virtual bool BuildShape(Vec2 scale, Shape2D& out) const = 0;
    // True when the shape fields differ from the ones last built; then remembers them.
    virtual bool TakeShapeChanges() = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend class Rigidbody2D;

    Vec2 offset_;
    bool isTrigger_ = false;

    // Kept by Physics2D.
    Physics2D* physics_ = nullptr;
    Rigidbody2D* body_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body when there is no Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    Shape2D shape_;
    bool hasShape_ = false;
    Vec2 builtOffset_;
    Vec2 builtScale_;
    bool builtTrigger_ = false;
    Pose2D pose_;  // static placement, engine units
    std::uint64_t order_ = 0;  // 0 until first registered; then the creation order
    std::uint32_t stamp_ = 0;
    std::int32_t index_ = -1;
};

}  // namespace Engine
