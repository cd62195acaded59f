#pragma once
// The 2D physics of one World, on Box2D. Made on first use by the World's
// colliders and bodies (Physics2D::For(world)); stepped in the World's
// FixedStep phase, after the components' FixedUpdate:
//   1. transforms drive static colliders and kinematic bodies (and dynamic ones
//      whose transform was moved by code since the last step);
//   2. Box2D steps by the fixed delta;
//   3. dynamic and kinematic bodies write their place back to the transforms;
//   4. trigger pairs are found and their exits, enters and stays are delivered
//      (in that order), after Box2D has finished.
//
// Units: engine units everywhere (transform units: pixels on a screen-space
// canvas). Box2D works in meters at kUnitsPerMeter engine units per meter, so
// a 1280-pixel screen is 12.8 m, inside Box2D's good range for moving bodies.
// Queries and trigger tests use the exact shapes (Shape2D.h), not Box2D's
// rounded skins, so a 1x1 box half a pixel off an edge does not hit.
//
// Trigger pairs: two colliders overlap, at least one is a trigger, at least one
// has a Rigidbody2D (static colliders never meet each other), and they are not
// on the same body. Exits are also delivered at once when a collider is
// disabled or destroyed (only for pairs whose enter was delivered).
//
// Query order (all queries, hits of triggers included): by distance along the
// cast (0 for overlaps), then by creation order (the collider first registered
// earlier comes first). Queries see the transforms as they are at the call.
//
// Steady steps and queries allocate nothing once their buffers have grown.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Shape2D.h"

class b2World;
class b2Body;

namespace Engine {

class Collider2D;
class Rigidbody2D;
class World;

class Physics2D {
public:
    // The physics of the world, made (and hooked into FixedStep) on first use.
    static Physics2D& For(World& world);
    // The physics of the world, or nullptr when none was made (or it is gone).
    static Physics2D* Find(const World& world);

    // Engine units (pixels on the canvas) per Box2D meter.
    static constexpr float kUnitsPerMeter = 100.0f;

    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // ---- Settings
    // Units per second squared; default (0, -9.81).
    Vec2 Gravity() const { return gravity_; }
    void SetGravity(Vec2 gravity);

    // ---- Queries (results in the order above; `out` is cleared first)
    Collider2D* OverlapPoint(Vec2 point);
    std::size_t OverlapPointAll(Vec2 point, std::vector<Collider2D*>& out);
    // A box of `size` centred at `center`, turned by `angle` degrees: what a box cast at
    // a point (direction zero, distance 0) reports. A box of size zero tests its centre.
    Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle = 0.0f);
    std::size_t OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::vector<Collider2D*>& out);
    // `direction` need not be unit length (a zero one hits nothing); `distance` may be infinite.
    bool Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D& hit);
    std::size_t RaycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out);

    // ---- Stepping
    // Moves static colliders and bodies to their transforms; queries and steps call it.
    void SyncTransforms();
    // One fixed step (the World's FixedStep hook calls it).
    void FixedStep();

    // Colliders in physics now (active and enabled).
    std::size_t ColliderCount() const { return colliders_.size(); }
    // Pairs currently overlapping (after their enter was found).
    std::size_t TriggerPairCount() const { return pairs_.size(); }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class SystemTable;

    explicit Physics2D(World& world);

    enum class EventKind { Enter, Stay, Exit };
    struct Pair {
        std::uint64_t lo = 0, hi = 0;  // creation orders
        Collider2D* a = nullptr;       // the one with order lo
        Collider2D* b = nullptr;
        bool enteredA = false;         // a's object heard the enter
        bool enteredB = false;
        bool Announced() const { return enteredA || enteredB; }
    };
    struct PendingEvent {
        EventKind kind;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        std::uint64_t lo, hi;
        bool toA, toB;  // exits go only to the sides that heard the enter
        bool done;
    };

    // ---- Membership (from the components' OnEnable / OnDisable)
    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);

    // ---- Box2D bodies and fixtures
    Rigidbody2D* BodyOf(Collider2D& c) const;
    void Rebuild(Collider2D& c);
    void DropFixtures(Collider2D& c);
    void ApplyMass(Rigidbody2D& body);
    static Pose2D PoseOf(const Collider2D& c);
    // Dynamic and kinematic bodies to their transforms after a step.
    void WriteBack();

    // ---- Queries
    // The query box in queryBox_; false when it has no area or is not finite.
    bool PrepareBox(Vec2 center, Vec2 size, float angle);
    template <class Test>
    void Gather(Vec2 min, Vec2 max, Test&& test);

    // ---- Triggers
    void FindPairs();
    template <class Fn>
    void Diff(Fn&& fn);
    void Queue(EventKind kind, const Pair& pair);
    void Deliver(const Collider2D* only);
    void DeliverSide(EventKind kind, const Ref<Collider2D>& self, const Ref<Collider2D>& other);
    Pair* FindPair(std::uint64_t lo, std::uint64_t hi);

    World& world_;
    std::uint64_t hook_ = 0;  // the World's FixedStep hook stepping this
    std::unique_ptr<b2World> b2world_;
    Vec2 gravity_{0.0f, -9.81f};
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::uint64_t nextOrder_ = 1;
    std::uint32_t stamp_ = 0;
    std::vector<Collider2D*> candidates_;
    std::vector<Pair> pairs_;
    std::vector<Pair> newPairs_;
    std::vector<PendingEvent> events_;
    Shape2D queryBox_;
    int deliverDepth_ = 0;
};

}  // namespace Engine
