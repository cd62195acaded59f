/*
 * Runs the 2D physics of a World on Box2D. Each fixed step copies changed transforms and collider
 * fields into Box2D, steps it, writes moved bodies back to their transforms, then finds
 * overlapping trigger pairs and calls the listeners. Queries run the same sync first, let Box2D
 * narrow the candidates by bounding box and decide with the exact shapes. Trigger pairs come from
 * a similar scan, not from Box2D contacts, and their events wait in events_ until Deliver sends
 * them. Lengths and angles are units and degrees here, and become metres and radians where they
 * enter Box2D.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/SystemTable.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ITriggerListener2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {
namespace {

constexpr float kPpm = Physics2D::kUnitsPerMeter;
// A ray without an end still needs bounds for the broad phase.
constexpr float kFarDistance = 1.0e7f;
// Smaller Box2D polygons break its mass and normal computations; they stay out of Box2D
// (and massless on dynamic bodies) but keep their exact shape for queries when any other piece is near.
constexpr float kMinEdgeMeters = 1.0e-5f;
constexpr float kMinMassAreaMeters = 2.0f * b2_epsilon;

b2Vec2 ToMeters(Vec2 v) { return {v.x / kPpm, v.y / kPpm}; }
Vec2 ToUnits(b2Vec2 v) { return {v.x * kPpm, v.y * kPpm}; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(Pose2D p) { return Finite(p.position) && std::isfinite(p.angle); }
bool Same(Pose2D a, Pose2D b) { return a.position == b.position && a.angle == b.angle; }

Pose2D ReadPose(const Transform& t) { return {t.Position().xy(), t.Rotation()}; }

// Fills a Box2D polygon from a counter-clockwise piece without b2PolygonShape::Set,
// whose welding and asserts reject small pieces. Returns the area in m^2, or 0 when unusable.
float ToB2Polygon(const ConvexPiece& p, b2PolygonShape& s) {
    if (p.count < 3 || p.count > b2_maxPolygonVertices) return 0.0f;
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < p.count; ++i) v[i] = ToMeters(p.corners[i]);
    float area = 0.0f;
    b2Vec2 centroid(0.0f, 0.0f);
    const b2Vec2 ref = v[0];
    // A fan of triangles from v[0], summed relative to that corner so that pieces far from the
    // origin lose less precision. For a unit square at (0, 0), two triangles of area 0.5 add
    // (1/6)(2, 1) and (1/6)(1, 2), which gives area 1 and centroid (0.5, 0.5).
    for (int i = 1; i + 1 < p.count; ++i) {
        const b2Vec2 e1 = v[i] - ref;
        const b2Vec2 e2 = v[i + 1] - ref;
        const float a = 0.5f * b2Cross(e1, e2);
        area += a;
        centroid += (a / 3.0f) * (e1 + e2);
    }
    // The negated test also rejects a NaN area; clockwise pieces fail it because their area is
    // negative.
    if (!(area > 0.0f)) return 0.0f;
    for (int i = 0; i < p.count; ++i) {
        const b2Vec2 edge = v[(i + 1) % p.count] - v[i];
        const float len = edge.Length();
        if (len < kMinEdgeMeters) return 0.0f;
        s.m_vertices[i] = v[i];
        // Crossing the edge with 1 turns it clockwise, which is outward for counter-clockwise
        // corners: a bottom edge (1, 0) gives (0, -1).
        s.m_normals[i] = (1.0f / len) * b2Cross(edge, 1.0f);
    }
    s.m_count = p.count;
    s.m_radius = b2_polygonRadius;
    s.m_centroid = (1.0f / area) * centroid + ref;
    return area;
}

// Collects the colliders of fixtures whose boxes meet the query box (a collider may come twice).
class Collector final : public b2QueryCallback {
public:
    explicit Collector(std::vector<Collider2D*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer)) out_.push_back(c);
        // True keeps the query going; false would end it at this fixture.
        return true;
    }

private:
    std::vector<Collider2D*>& out_;
};

}  // namespace

// ---- Life

Physics2D::Physics2D(World& world) : world_(world), b2world_(std::make_unique<b2World>(ToMeters(gravity_))) {
    colliders_.reserve(64);
    bodies_.reserve(16);
    candidates_.reserve(64);
    pairs_.reserve(32);
    newPairs_.reserve(32);
    events_.reserve(32);
    queryBox_.pieces.reserve(1);
    // The hook captures this, so the destructor has to remove it.
    hook_ = world_.AddHook(FramePhase::FixedStep, [this] { FixedStep(); });
}

Physics2D::~Physics2D() {
    // Components are gone by now (the World drops its scenes before its systems).
    world_.RemoveHook(hook_);
    for (Collider2D* c : colliders_) c->physics_ = nullptr;
    for (Rigidbody2D* b : bodies_) b->physics_ = nullptr;
}

Physics2D& Physics2D::For(World& world) { return world.Systems().Get<Physics2D>(); }

Physics2D* Physics2D::Find(const World& world) { return world.Systems().Find<Physics2D>(); }

void Physics2D::SetGravity(Vec2 gravity) {
    if (!Finite(gravity)) {
        Log::Error("Physics2D: gravity must be finite; kept the old one");
        return;
    }
    gravity_ = gravity;
    b2world_->SetGravity(ToMeters(gravity));
}

// ---- Membership

Rigidbody2D* Physics2D::BodyOf(Collider2D& c) const {
    // A body that is on the object but not registered here counts as absent. The collider then
    // starts out static, and Add(Rigidbody2D&) takes it over once the body registers, so either
    // order of enabling ends with the collider on the body.
    Rigidbody2D* body = c.GetGameObject().GetComponent<Rigidbody2D>();
    return body != nullptr && body->physics_ == this ? body : nullptr;
}

void Physics2D::Add(Collider2D& c) {
    if (c.physics_ != nullptr) return;
    c.physics_ = this;
    // Given once and kept when the collider is disabled and enabled again, so query results and
    // pair keys have a stable order although removals reshuffle the list.
    if (c.order_ == 0) c.order_ = nextOrder_++;
    c.index_ = static_cast<std::int32_t>(colliders_.size());
    colliders_.push_back(&c);
    c.body_ = BodyOf(c);
    c.pose_ = ReadPose(c.GetTransform());
    if (!Finite(c.pose_)) c.pose_ = {};
    Rebuild(c);
}

void Physics2D::Remove(Collider2D& c) {
    if (c.physics_ != this) return;
    // Leave physics first, so listeners of the exits no longer find it in queries.
    DropFixtures(c);
    if (c.ownBody_ != nullptr) {
        b2world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    const auto i = static_cast<std::size_t>(c.index_);
    // Fills the gap with the last entry: with four colliders, removing index 1 moves entry 3 there
    // and sets its index_ to 1. When c is itself the last entry it is assigned to itself, so
    // c.index_ must be reset after this, not before.
    colliders_[i] = colliders_.back();
    colliders_[i]->index_ = static_cast<std::int32_t>(i);
    colliders_.pop_back();
    c.index_ = -1;
    c.physics_ = nullptr;
    c.body_ = nullptr;
    c.hasShape_ = false;

    // The pairs hold plain pointers to c, so their exits are queued before the pairs are erased.
    // Deliver(&c) then sends these exits, and settles other waiting events that name c, before
    // Remove returns. Erasing keeps the sort order of pairs_, which FindPair and Diff rely on.
    for (const Pair& p : pairs_)
        if ((p.a == &c || p.b == &c) && p.Announced()) Queue(EventKind::Exit, p);
    std::erase_if(pairs_, [&c](const Pair& p) { return p.a == &c || p.b == &c; });
    Deliver(&c);
}

void Physics2D::Add(Rigidbody2D& body) {
    if (body.physics_ != nullptr) return;
    body.physics_ = this;
    body.index_ = static_cast<std::int32_t>(bodies_.size());
    bodies_.push_back(&body);
    body.pose_ = ReadPose(body.GetTransform());
    if (!Finite(body.pose_)) body.pose_ = {};
    b2BodyDef def;
    def.type = body.type_ == BodyType2D::Dynamic ? b2_dynamicBody : b2_kinematicBody;
    def.position = ToMeters(body.pose_.position);
    def.angle = body.pose_.angle * kDegToRad;
    def.linearVelocity = ToMeters(body.velocity_);
    def.angularVelocity = body.angularVelocity_ * kDegToRad;
    def.gravityScale = body.gravityScale_;
    body.body_ = b2world_->CreateBody(&def);
    // Colliders already on the object move onto the body.
    GameObject& o = body.GetGameObject();
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        auto* c = dynamic_cast<Collider2D*>(o.ComponentAt(i));
        if (c == nullptr || c->physics_ != this || c->body_ != nullptr) continue;
        // Fixtures go before their static body: DestroyBody would free them too and leave dangling
        // pointers in fixtures_.
        DropFixtures(*c);
        if (c->ownBody_ != nullptr) {
            b2world_->DestroyBody(c->ownBody_);
            c->ownBody_ = nullptr;
        }
        c->body_ = &body;
        Rebuild(*c);
    }
    // Rebuild already applies the mass, but an object without colliders does not get there, and
    // its body would keep the mass Box2D gave it.
    ApplyMass(body);
}

void Physics2D::Remove(Rigidbody2D& body) {
    if (body.physics_ != this) return;
    // Saved while the Box2D body still exists, so that a later Add starts the body with the
    // velocity it had.
    body.velocity_ = ToUnits(body.body_->GetLinearVelocity());
    body.angularVelocity_ = body.body_->GetAngularVelocity() / kDegToRad;
    // Its colliders stay, as static ones.
    for (Collider2D* c : colliders_) {
        if (c->body_ != &body) continue;
        DropFixtures(*c);
        c->body_ = nullptr;
        // Must be set before Rebuild, which places the new static body at pose_. The collider's
        // own pose_ is stale here, since the sync updates it only while there is no attached body.
        c->pose_ = body.pose_;
        Rebuild(*c);
    }
    b2world_->DestroyBody(body.body_);
    body.body_ = nullptr;
    const auto i = static_cast<std::size_t>(body.index_);
    bodies_[i] = bodies_.back();
    bodies_[i]->index_ = static_cast<std::int32_t>(i);
    bodies_.pop_back();
    body.index_ = -1;
    body.physics_ = nullptr;
}

// ---- Box2D bodies and fixtures

Pose2D Physics2D::PoseOf(const Collider2D& c) { return c.body_ != nullptr ? c.body_->pose_ : c.pose_; }

void Physics2D::DropFixtures(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
    c.fixtures_.clear();
}

void Physics2D::Rebuild(Collider2D& c) {
    DropFixtures(c);
    // Called for its side effect: it records the shape values about to be built, so the next sync
    // does not take them for a change.
    c.TakeShapeChanges();
    const Vec3 scale = c.GetTransform().LossyScale();
    c.builtScale_ = scale.xy();
    c.builtOffset_ = c.offset_;
    c.builtTrigger_ = c.isTrigger_;
    // Scale and offset are checked first, so BuildShape does not run on values that are not
    // finite. A collider that fails here or in the checks below stays registered and keeps a body
    // to attach to, but gets no fixtures. Scans and queries pass over it until a change brings it
    // back through Rebuild.
    c.hasShape_ = Finite(c.builtScale_) && Finite(c.offset_) && c.BuildShape(c.builtScale_, c.shape_);
    if (c.hasShape_) {
        for (const ConvexPiece& piece : c.shape_.pieces)
            for (int i = 0; i < piece.count; ++i) c.hasShape_ = c.hasShape_ && Finite(piece.corners[i]);
        if (c.shape_.isCircle) c.hasShape_ = Finite(c.shape_.center) && std::isfinite(c.shape_.radius);
    }

    b2Body* target = nullptr;
    if (c.body_ != nullptr) {
        target = c.body_->body_;
    } else if (c.ownBody_ != nullptr) {
        target = c.ownBody_;
    } else {
        // This body is kept across rebuilds and moved by SyncTransforms, so its pose is needed
        // only at creation.
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToMeters(c.pose_.position);
        def.angle = c.pose_.angle * kDegToRad;
        c.ownBody_ = target = b2world_->CreateBody(&def);
    }
    if (c.hasShape_) {
        b2FixtureDef def;
        def.isSensor = c.isTrigger_;
        // Collector turns this pointer back into the collider when a query reports the fixture.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
        if (c.shape_.isCircle) {
            // A local shape is enough, because CreateFixture makes its own copy.
            b2CircleShape circle;
            circle.m_p = ToMeters(c.shape_.center);
            circle.m_radius = c.shape_.radius / kPpm;
            def.shape = &circle;
            def.density = 1.0f;
            c.fixtures_.push_back(target->CreateFixture(&def));
        } else {
            for (const ConvexPiece& piece : c.shape_.pieces) {
                b2PolygonShape polygon;
                const float area = ToB2Polygon(piece, polygon);
                if (area <= 0.0f) continue;
                def.shape = &polygon;
                // The density only sets how pieces weigh against each other, as ApplyMass scales
                // the total to a valid mass_. At density 0 Box2D leaves the fixture out of the
                // mass sum, which avoids dividing by a tiny area.
                def.density = area >= kMinMassAreaMeters ? 1.0f : 0.0f;
                c.fixtures_.push_back(target->CreateFixture(&def));
            }
        }
    }
    if (c.body_ != nullptr) ApplyMass(*c.body_);
}

void Physics2D::ApplyMass(Rigidbody2D& body) {
    if (body.body_ == nullptr || body.body_->GetType() != b2_dynamicBody) return;
    // Starts again from the fixtures, so repeated calls do not scale a value that was already
    // scaled. Inertia grows in proportion to mass for a fixed shape: fixtures with mass 2 and
    // inertia 4, under a mass_ of 6, give inertia 12. When mass_ is zero, negative or not finite,
    // the mass from the fixtures stands. The test on md.mass avoids a division by zero.
    body.body_->ResetMassData();
    if (!(body.mass_ > 0.0f) || !std::isfinite(body.mass_)) return;
    b2MassData md;
    body.body_->GetMassData(&md);
    if (md.mass > 0.0f) md.I *= body.mass_ / md.mass;
    md.mass = body.mass_;
    body.body_->SetMassData(&md);
}

// ---- Stepping

void Physics2D::SyncTransforms() {
    // Bodies come before colliders, because PoseOf takes the placement of an attached collider
    // from its body. A pose that is not finite leaves the body where it was. An equal pose is
    // skipped, so Box2D keeps its own position, which can differ from the transform by rounding.
    for (Rigidbody2D* b : bodies_) {
        const Pose2D p = ReadPose(b->GetTransform());
        if (!Finite(p) || Same(p, b->pose_)) continue;
        b->pose_ = p;
        b->body_->SetTransform(ToMeters(p.position), p.angle * kDegToRad);
    }
    for (Collider2D* c : colliders_) {
        bool changed = c->TakeShapeChanges();
        // SetOffset and SetTrigger only store their value, so changes are found here by comparing
        // with what was last built.
        changed = changed || c->offset_ != c->builtOffset_ || c->isTrigger_ != c->builtTrigger_ ||
                  c->GetTransform().LossyScale().xy() != c->builtScale_;
        if (c->body_ == nullptr) {
            const Pose2D p = ReadPose(c->GetTransform());
            if (Finite(p) && !Same(p, c->pose_)) {
                c->pose_ = p;
                if (c->ownBody_ != nullptr) c->ownBody_->SetTransform(ToMeters(p.position), p.angle * kDegToRad);
            }
        }
        if (changed) Rebuild(*c);
    }
}

void Physics2D::WriteBack() {
    for (Rigidbody2D* b : bodies_) {
        const Pose2D p{ToUnits(b->body_->GetPosition()), b->body_->GetAngle() / kDegToRad};
        if (Same(p, b->pose_)) continue;
        Transform& t = b->GetTransform();
        // The simulation is flat, so z is carried over from the transform.
        t.SetPosition({p.position, t.Position().z});
        t.SetRotation(p.angle);
        // What the transform holds after rounding: the next sync sees no change by code.
        b->pose_ = ReadPose(t);
    }
}

void Physics2D::FixedStep() {
    // The order matters. Moves made by code reach Box2D before it steps, pairs are judged at the
    // positions after the step, and listeners run last, when Box2D is not stepping and they may
    // add or remove colliders.
    SyncTransforms();
    b2world_->Step(world_.GetTime().fixedDeltaTime, 8, 3);
    WriteBack();
    FindPairs();
    Deliver(nullptr);
}

// ---- Queries

template <class Test>
void Physics2D::Gather(Vec2 min, Vec2 max, Test&& test) {
    // Syncing first makes the shapes and poses that the test reads current. The test runs while
    // candidates_ is being walked, so it must not start another query, which would clear that
    // list.
    SyncTransforms();
    candidates_.clear();
    if (!Finite(min) || !Finite(max)) return;
    // A hair wider: the exact test decides, the box only must not miss.
    const b2Vec2 pad(1.0e-4f, 1.0e-4f);
    b2AABB box;
    box.lowerBound = ToMeters(min) - pad;
    box.upperBound = ToMeters(max) + pad;
    Collector collector(candidates_);
    b2world_->QueryAABB(&collector, box);
    // A new stamp starts a fresh pass without clearing old marks. A collider with three pieces may
    // be reported three times; the first sets its stamp and the others are skipped.
    ++stamp_;
    for (Collider2D* c : candidates_) {
        if (c->stamp_ == stamp_ || !c->hasShape_) continue;
        c->stamp_ = stamp_;
        test(*c);
    }
}

Collider2D* Physics2D::OverlapPoint(Vec2 point) {
    Collider2D* best = nullptr;
    Gather(point, point, [&](Collider2D& c) {
        // The lowest order_ wins, in whatever order Box2D reports the candidates. That cheap
        // comparison comes first to save exact tests.
        if ((best == nullptr || c.order_ < best->order_) && ContainsPoint(WorldShape2D(c.shape_, PoseOf(c)), point))
            best = &c;
    });
    return best;
}

std::size_t Physics2D::OverlapPointAll(Vec2 point, std::vector<Collider2D*>& out) {
    out.clear();
    Gather(point, point, [&](Collider2D& c) {
        if (ContainsPoint(WorldShape2D(c.shape_, PoseOf(c)), point)) out.push_back(&c);
    });
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return a->order_ < b->order_; });
    return out.size();
}

bool Physics2D::PrepareBox(Vec2 center, Vec2 size, float angle) {
    // Absolute values keep the corners counter-clockwise for negative sizes: (-4, 2) gives half
    // sizes (2, 1) and corners from (-2, -1) round to (-2, 1).
    const Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    queryBox_.pieces.resize(1);
    return Finite(center) && Finite(h) && std::isfinite(angle) && MakeConvexPiece(corners, 4, queryBox_.pieces[0]);
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle) {
    // A box of size zero acts as a point query, which itself finds nothing when the centre is not
    // finite. Other unusable boxes, such as one with a NaN angle, hit nothing.
    if (!PrepareBox(center, size, angle)) return size == Vec2{} ? OverlapPoint(center) : nullptr;
    const WorldShape2D box(queryBox_, {center, angle});
    Vec2 min, max;
    Bounds(box, min, max);
    Collider2D* best = nullptr;
    Gather(min, max, [&](Collider2D& c) {
        if ((best == nullptr || c.order_ < best->order_) && Overlaps(box, WorldShape2D(c.shape_, PoseOf(c))))
            best = &c;
    });
    return best;
}

std::size_t Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::vector<Collider2D*>& out) {
    out.clear();
    if (!PrepareBox(center, size, angle)) return size == Vec2{} ? OverlapPointAll(center, out) : 0;
    const WorldShape2D box(queryBox_, {center, angle});
    Vec2 min, max;
    Bounds(box, min, max);
    Gather(min, max, [&](Collider2D& c) {
        if (Overlaps(box, WorldShape2D(c.shape_, PoseOf(c)))) out.push_back(&c);
    });
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return a->order_ < b->order_; });
    return out.size();
}

std::size_t Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out) {
    out.clear();
    const float len = direction.Length();
    // A direction without length or a negative or NaN distance gives no hits. An infinite distance
    // is allowed, as it is cut to kFarDistance below.
    if (!Finite(origin) || !std::isfinite(len) || len == 0.0f || std::isnan(distance) || distance < 0.0f) return 0;
    // With a unit direction, distances are in world units whatever the length passed in: direction
    // (0, 3) with distance 10 ends 10 units up, not 30.
    const Vec2 d = direction / len;
    const float reach = std::min(distance, kFarDistance);
    const Vec2 end = origin + d * reach;
    const Vec2 min{std::min(origin.x, end.x), std::min(origin.y, end.y)};
    const Vec2 max{std::max(origin.x, end.x), std::max(origin.y, end.y)};
    Gather(min, max, [&](Collider2D& c) {
        float t = 0.0f;
        Vec2 n;
        if (RayHit(WorldShape2D(c.shape_, PoseOf(c)), origin, d, reach, t, n))
            out.push_back({&c, origin + d * t, n, t});
    });
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // Equal distances fall back to order_, so the result does not depend on the order of the
        // Box2D query.
        return a.distance != b.distance ? a.distance < b.distance : a.collider->order_ < b.collider->order_;
    });
    return out.size();
}

bool Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D& hit) {
    const float len = direction.Length();
    if (!Finite(origin) || !std::isfinite(len) || len == 0.0f || std::isnan(distance) || distance < 0.0f)
        return false;
    const Vec2 d = direction / len;
    const float reach = std::min(distance, kFarDistance);
    const Vec2 end = origin + d * reach;
    const Vec2 min{std::min(origin.x, end.x), std::min(origin.y, end.y)};
    const Vec2 max{std::max(origin.x, end.x), std::max(origin.y, end.y)};
    bool found = false;
    Gather(min, max, [&](Collider2D& c) {
        float t = 0.0f;
        Vec2 n;
        if (!RayHit(WorldShape2D(c.shape_, PoseOf(c)), origin, d, reach, t, n)) return;
        // hit doubles as the best result so far: a farther hit loses, and a tie goes to the lower
        // order_. It is left untouched when nothing is hit, so callers should read it only after a
        // true result.
        if (found && (t > hit.distance || (t == hit.distance && c.order_ > hit.collider->order_))) return;
        found = true;
        hit = {&c, origin + d * t, n, t};
    });
    return found;
}

// ---- Triggers

void Physics2D::FindPairs() {
    newPairs_.clear();
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& a = *colliders_[i];
        const bool aBody = a.body_ != nullptr;
        // A static solid collider can only pair with a trigger that has a body; that one finds it.
        if (!a.hasShape_ || (!a.isTrigger_ && !aBody)) continue;
        const WorldShape2D wa(a.shape_, PoseOf(a));
        Vec2 min, max;
        Bounds(wa, min, max);
        candidates_.clear();
        Collector collector(candidates_);
        b2AABB box;
        box.lowerBound = ToMeters(min);
        box.upperBound = ToMeters(max);
        b2world_->QueryAABB(&collector, box);
        ++stamp_;
        // Marks a as seen, so the scan skips its own fixtures.
        a.stamp_ = stamp_;
        for (Collider2D* bp : candidates_) {
            Collider2D& b = *bp;
            if (b.stamp_ == stamp_ || !b.hasShape_) continue;
            b.stamp_ = stamp_;
            const bool bBody = b.body_ != nullptr;
            // Keeps a pair from being recorded twice. With triggers of order 3 and 5, the scan of
            // 5 skips 3, and the scan of 3 records (3, 5). A static solid collider does not scan,
            // so a trigger with a body records it even when that collider is older.
            if ((b.isTrigger_ || bBody) && b.order_ < a.order_) continue;  // b's own scan finds this pair
            if (!a.isTrigger_ && !b.isTrigger_) continue;
            // Two static colliders do not pair, and neither do two colliders of the same body.
            if (!aBody && !bBody) continue;
            if (aBody && a.body_ == b.body_) continue;
            if (!Overlaps(wa, WorldShape2D(b.shape_, PoseOf(b)))) continue;
            const bool aFirst = a.order_ < b.order_;
            newPairs_.push_back({aFirst ? a.order_ : b.order_, aFirst ? b.order_ : a.order_, aFirst ? &a : &b,
                                 aFirst ? &b : &a, false, false});
        }
    }
    std::sort(newPairs_.begin(), newPairs_.end(),
              [](const Pair& x, const Pair& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; });
    // Carry over what was announced; then exits, enters and stays, each in pair order.
    Diff([](Pair* old, Pair* now) {
        // This pass has to come first, because the later ones read Announced() on the new pairs.
        if (old != nullptr && now != nullptr) {
            now->enteredA = old->enteredA;
            now->enteredB = old->enteredB;
        }
    });
    Diff([this](Pair* old, Pair* now) {
        if (now == nullptr && old->Announced()) Queue(EventKind::Exit, *old);
    });
    Diff([this](Pair* old, Pair* now) {
        if (now != nullptr && !now->Announced()) Queue(EventKind::Enter, *now);
        (void)old;
    });
    Diff([this](Pair* old, Pair* now) {
        if (now != nullptr && now->Announced()) Queue(EventKind::Stay, *now);
        (void)old;
    });
    // FindPair searches pairs_, so the swap must come before Deliver runs. It must also come after
    // the passes above, which still need both lists.
    pairs_.swap(newPairs_);
}

template <class Fn>
void Physics2D::Diff(Fn&& fn) {
    // Both lists are sorted by (lo, hi): walk them together.
    std::size_t i = 0, j = 0;
    // Each call gets an old pair, a new pair or both when the keys match. Old (1, 2), (1, 4)
    // against new (1, 4), (2, 3) calls fn with the old (1, 2) alone, then with both for (1, 4),
    // then with the new (2, 3) alone.
    while (i < pairs_.size() || j < newPairs_.size()) {
        Pair* old = i < pairs_.size() ? &pairs_[i] : nullptr;
        Pair* now = j < newPairs_.size() ? &newPairs_[j] : nullptr;
        if (old != nullptr && now != nullptr && old->lo == now->lo && old->hi == now->hi) {
            fn(old, now);
            ++i;
            ++j;
        } else if (now == nullptr || (old != nullptr && (old->lo < now->lo || (old->lo == now->lo && old->hi < now->hi)))) {
            fn(old, nullptr);
            ++i;
        } else {
            fn(nullptr, now);
            ++j;
        }
    }
}

void Physics2D::Queue(EventKind kind, const Pair& pair) {
    // A side is told of an exit only if its enter was sent, which differs between the sides when a
    // listener ends the pair between the two calls.
    const bool exit = kind == EventKind::Exit;
    events_.push_back({kind, pair.a->SelfRef<Collider2D>(), pair.b->SelfRef<Collider2D>(), pair.lo, pair.hi,
                       !exit || pair.enteredA, !exit || pair.enteredB, false});
}

Physics2D::Pair* Physics2D::FindPair(std::uint64_t lo, std::uint64_t hi) {
    // A binary search, valid only while pairs_ is sorted by (lo, hi). The returned pointer must
    // not be kept across listener calls, which can erase pairs.
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair{lo, hi}, [](const Pair& p, const auto& key) {
        return p.lo != key.first ? p.lo < key.first : p.hi < key.second;
    });
    return it != pairs_.end() && it->lo == lo && it->hi == hi ? &*it : nullptr;
}

void Physics2D::Deliver(const Collider2D* only) {
    // Listeners can disable a collider, and Remove then calls Deliver again from inside this loop.
    // The depth count makes the outermost call clear the list, so the indices of outer loops stay
    // valid.
    ++deliverDepth_;
    // By index: listeners may queue more (a collider they disable ends its pairs at once).
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (events_[i].done) continue;
        // A call from Remove sends only what names the removed collider; the other events wait for
        // the outer loop.
        if (only != nullptr && events_[i].a.Raw() != only && events_[i].b.Raw() != only) continue;
        // Marked before any listener runs, so a nested Deliver does not send the same event again.
        events_[i].done = true;
        // A copy, because listeners may queue events and make the vector reallocate.
        const PendingEvent e = events_[i];
        if (e.kind == EventKind::Exit) {
            if (e.toA) DeliverSide(e.kind, e.a, e.b);
            if (e.toB) DeliverSide(e.kind, e.b, e.a);
            continue;
        }
        // Enter and stay: only while the pair lasts; a listener may end it between the two sides.
        Pair* p = FindPair(e.lo, e.hi);
        if (p == nullptr) continue;
        // Set before the call: if this listener disables a collider of the pair, the exit queued
        // by Remove goes to side a, which has heard the enter, and not to side b, which has not.
        if (e.kind == EventKind::Enter) p->enteredA = true;
        DeliverSide(e.kind, e.a, e.b);
        // Looked up again, since the listeners of side a may have erased the pair or moved it
        // within pairs_.
        p = FindPair(e.lo, e.hi);
        if (p == nullptr) continue;
        if (e.kind == EventKind::Enter) p->enteredB = true;
        DeliverSide(e.kind, e.b, e.a);
    }
    if (--deliverDepth_ == 0) events_.clear();
}

void Physics2D::DeliverSide(EventKind kind, const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
    Collider2D* s = self.Get();
    Collider2D* o = other.Get();
    if (s == nullptr || o == nullptr) return;
    GameObject& object = s->GetGameObject();
    // The count is read again on each turn, because a listener may change the components of the
    // object.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        if (component->IsDestroyed()) continue;
        auto* listener = dynamic_cast<ITriggerListener2D*>(component);
        if (listener == nullptr) continue;
        // A std::exception ends only the call that threw it; the remaining listeners and events
        // still get their turn.
        try {
            switch (kind) {
                case EventKind::Enter: listener->OnTriggerEnter2D(*o); break;
                case EventKind::Stay: listener->OnTriggerStay2D(*o); break;
                case EventKind::Exit: listener->OnTriggerExit2D(*o); break;
            }
        } catch (const std::exception& ex) {
            Log::Exception(ex, object.Name() + ":");
        }
        // A listener may have destroyed either side.
        if (self.Get() == nullptr || other.Get() == nullptr) return;
    }
}

}  // namespace Engine
