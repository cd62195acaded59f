/*
 * Casts rays against box colliders and moves simple bodies for one World. Add and Remove keep the
 * two lists and each component's physics_ pointer in agreement. Both casts normalise the ray, run
 * Hit on each listed collider and rank by distance, then order_. FixedStep, run by the World's
 * hook, turns summed forces into velocity, then position. Casts read the transforms at the call,
 * so nothing has to be synced first.
 */
#include "engine/physics/Physics3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/SystemTable.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vec3 Unrotate(Vec3 v, float degrees) { return {v.xy().Rotated(-degrees), v.z}; }
Vec3 Rotate(Vec3 v, float degrees) { return {v.xy().Rotated(degrees), v.z}; }

template <class T>
void SwapRemove(std::vector<T*>& list, T* item) {
    // The last item fills the gap, which changes the list's order; ties in ray casts are therefore
    // settled by order_, not by list position.
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace

Physics3D::Physics3D(World& world) : world_(world) {
    colliders_.reserve(32);
    bodies_.reserve(32);
    hook_ = world_.AddHook(FramePhase::FixedStep, [this] { FixedStep(); });
}

Physics3D::~Physics3D() {
    // The hook captures this, so it must go before the object does. Components may live on, and a
    // cleared physics_ keeps them from pointing here.
    world_.RemoveHook(hook_);
    for (BoxCollider* c : colliders_) c->physics_ = nullptr;
    for (Rigidbody* b : bodies_) b->physics_ = nullptr;
}

Physics3D& Physics3D::For(World& world) { return world.Systems().Get<Physics3D>(); }

Physics3D* Physics3D::Find(const World& world) { return world.Systems().Find<Physics3D>(); }

// ---- Membership

void Physics3D::Add(BoxCollider& c) {
    if (c.physics_ != nullptr) return;
    c.physics_ = this;
    // Numbered once, with 0 meaning not yet numbered, so a collider that is disabled and enabled
    // again keeps its place among ties.
    if (c.order_ == 0) c.order_ = nextOrder_++;
    colliders_.push_back(&c);
}

void Physics3D::Remove(BoxCollider& c) {
    if (c.physics_ != this) return;
    SwapRemove(colliders_, &c);
    c.physics_ = nullptr;
}

void Physics3D::Add(Rigidbody& b) {
    if (b.physics_ != nullptr) return;
    b.physics_ = this;
    bodies_.push_back(&b);
}

void Physics3D::Remove(Rigidbody& b) {
    if (b.physics_ != this) return;
    SwapRemove(bodies_, &b);
    b.physics_ = nullptr;
}

// ---- Ray casts

bool Physics3D::Hit(const BoxCollider& c, const Ray& ray, float maxDistance, RaycastHit& hit) {
    const Transform& t = c.GetTransform();
    const Vec3 position = t.Position();
    const float rotation = t.Rotation();
    const Vec3 scale = t.LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f || !Finite(scale)) return false;
    // In the box's own frame the box is axis-aligned; distances along the ray stay the same.
    const Vec3 o0 = Unrotate(ray.origin - position, rotation);
    const Vec3 d0 = Unrotate(ray.direction, rotation);
    // The direction is not made unit length again after scaling, which keeps t a world distance.
    // With size 2, scale 2 and a ray from x = -10 along +x, o is -5 and d is 0.5, so t0 = (-1 + 5)
    // / 0.5 = 8 and the hit is at x = -2.
    const float o[3] = {o0.x / scale.x, o0.y / scale.y, o0.z / scale.z};
    const float d[3] = {d0.x / scale.x, d0.y / scale.y, d0.z / scale.z};
    const Vec3 cc = c.center_;
    const float center[3] = {cc.x, cc.y, cc.z};
    const float half[3] = {std::fabs(c.size_.x) * 0.5f, std::fabs(c.size_.y) * 0.5f, std::fabs(c.size_.z) * 0.5f};
    float lower = 0.0f;
    float upper = maxDistance;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        const float lo = center[i] - half[i];
        const float hi = center[i] + half[i];
        // A ray parallel to this pair of faces misses unless it starts between them or on one;
        // this also avoids dividing by zero.
        if (d[i] == 0.0f) {
            if (o[i] < lo || o[i] > hi) return false;
            continue;
        }
        float t0 = (lo - o[i]) / d[i];
        float t1 = (hi - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // Strictly greater, so an origin inside or on the box leaves axis at -1 and the distance
        // at 0.
        if (t0 > lower) {
            lower = t0;
            axis = i;
        }
        upper = std::min(upper, t1);
        if (upper < lower) return false;
    }
    hit.collider = const_cast<BoxCollider*>(&c);
    hit.distance = lower;
    hit.point = ray.GetPoint(lower);
    if (axis < 0) {
        hit.normal = ray.direction * -1.0f;
    } else {
        // A face normal goes to the world by the inverse transpose: divide by the scale.
        float n[3] = {0.0f, 0.0f, 0.0f};
        // A negative scale flips both d and the division below, so the world normal still faces
        // the ray.
        n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
        const Vec3 world = Rotate({n[0] / scale.x, n[1] / scale.y, n[2] / scale.z}, rotation);
        hit.normal = world * (1.0f / world.Length());
    }
    return true;
}

std::size_t Physics3D::RaycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& out) {
    out.clear();
    const float len = ray.direction.Length();
    if (!Finite(ray.origin) || !std::isfinite(len) || len == 0.0f || std::isnan(maxDistance) || maxDistance < 0.0f)
        return 0;
    const Ray unit{ray.origin, ray.direction * (1.0f / len)};
    for (BoxCollider* c : colliders_) {
        RaycastHit hit;
        if (Hit(*c, unit, maxDistance, hit)) out.push_back(hit);
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->order_ < b.collider->order_;
    });
    return out.size();
}

bool Physics3D::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    const float len = ray.direction.Length();
    if (!Finite(ray.origin) || !std::isfinite(len) || len == 0.0f || std::isnan(maxDistance) || maxDistance < 0.0f)
        return false;
    const Ray unit{ray.origin, ray.direction * (1.0f / len)};
    bool found = false;
    for (BoxCollider* c : colliders_) {
        RaycastHit h;
        if (!Hit(*c, unit, maxDistance, h)) continue;
        // hit holds a result only once found is set; after a miss the caller's hit is left
        // untouched.
        if (found && (h.distance > hit.distance || (h.distance == hit.distance && c->order_ > hit.collider->order_)))
            continue;
        hit = h;
        found = true;
    }
    return found;
}

// ---- Bodies

void Physics3D::FixedStep() {
    const float dt = world_.GetTime().fixedDeltaTime;
    for (Rigidbody* b : bodies_) {
        if (!b->isKinematic_) {
            // A mass that is zero, negative or not finite counts as 1, so the divisions below stay
            // defined.
            const float mass = b->mass_ > 0.0f && std::isfinite(b->mass_) ? b->mass_ : 1.0f;
            // A force acts for dt, an impulse at once: with mass 2 and dt 0.02, a force of 10 adds
            // 0.1 to the velocity and an impulse of 10 adds 5.
            Vec3 v = b->velocity_ + b->force_ * (dt / mass) + b->impulse_ * (1.0f / mass);
            if (b->useGravity_) v = v + gravity_ * dt;
            // The clamp stops strong drag from reversing the motion: drag 60 at dt 0.02 gives
            // -0.2, taken as 0.
            v = v * std::clamp(1.0f - b->drag_ * dt, 0.0f, 1.0f);
            b->velocity_ = v;
            Transform& t = b->GetTransform();
            t.SetPosition(t.Position() + v * dt);
        }
        // Cleared for kinematic bodies too, or their forces would pile up and act all at once when
        // they turn dynamic.
        b->force_ = {};
        b->impulse_ = {};
    }
}

}  // namespace Engine
