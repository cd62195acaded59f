/*
 * Moves and animates the vehicle. Move and MoveHorizontal work out a world target and hand it to
 * StartMove, which replaces any running MoveRoutine; the routine advances once a frame and runs
 * the stored end action on arrival. A jump switches the collider and road effect off until the
 * animation event calls JumpAnimationComplete. Trigger contacts go straight to the listener.
 */
#include "game/runner/views/VehicleView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/base/Time.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/runner/views/IGiftView.h"
#include "game/runner/views/IObstacleView.h"
#include "game/runner/views/IVehicleListener.h"

namespace QuenbyKids::Runner::Views {

void VehicleView::Describe(Engine::FieldVisitor& v) {
    v.Field("_wheels", wheels_)
        .Field("_isBike", isBike_)
        .Field("_offsetFromWheel", offsetFromWheel_)
        .Field("_offsetFromCenter", offsetFromCenter_)
        .Field("_roadEffect", roadEffect_);
}

void VehicleView::OnViewAwake() {
    // The name must match the event in the jump animation: without that call the collider would
    // stay off after a jump and the end action would not run.
    Engine::AnimationEvents::On(GetGameObject()).Register("JumpAnimationComplete", *this, &VehicleView::JumpAnimationComplete);
    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>()) animator_ = animator->SelfRef<Engine::Animator>();
    if (auto* collider = GetGameObject().GetComponent<Engine::BoxCollider2D>()) collider_ = collider->SelfRef<Engine::BoxCollider2D>();
}

Engine::Vec2 VehicleView::WorldPosition() const {
    const Engine::Vec3 p = GetTransform().Position();
    return {p.x, p.y};
}

// Without a parent, local and world space are the same, so the point is returned as it is.
Engine::Vec2 VehicleView::ToWorld(Engine::Vec2 local) const {
    const Engine::GameObject* parent = GetGameObject().Parent();
    if (parent == nullptr) return local;
    const Engine::Vec3 p = parent->GetTransform().TransformPoint({local.x, local.y, 0.0f});
    return {p.x, p.y};
}

void VehicleView::Tick(float speed, float maxSpeed) {
    // Set before the early return so that a standing vehicle also passes its 0 to the animator.
    // The ratio guards against a zero maximum: speed 3 of 12 gives 0.25, any speed of 0 gives 0.
    if (auto* animator = animator_.Get()) animator->SetFloat("speed", maxSpeed != 0.0f ? speed / maxSpeed : 0.0f);
    if (speed <= 0.0f) return;
    for (auto& wheel : wheels_)
        if (auto* object = wheel.Get()) {
            auto& t = object->GetTransform();
            // The turn is per call and not scaled by frame time here: speed 0.1 adds -10 to the
            // rotation.
            t.SetLocalRotation(t.LocalRotation() + speed * WHEEL_TURN);
        }
}

// Takes a height in the parent's space and applies it at once, with the same two offsets that Move
// uses, so both put the vehicle on the same spot for the same value.
void VehicleView::MoveImmediate(float value) {
    GetTransform().SetLocalPosition({offsetFromCenter_, offsetFromWheel_ + value, 0.0f});
}

IVehicleView& VehicleView::Move(float value) {
    const Engine::Vec2 target = ToWorld({offsetFromCenter_, offsetFromWheel_ + value});
    moveFrom_ = WorldPosition().y;
    moveTo_ = target.y;
    StartMove(target);
    return *this;
}

// Here the value is a world x, used without the offsets or the parent's transform. Equal start and
// target heights make MovingProgress report 0 for the whole drive.
IVehicleView& VehicleView::MoveHorizontal(float value) {
    const Engine::Vec2 here = WorldPosition();
    moveFrom_ = here.y;
    moveTo_ = here.y;
    StartMove({value, here.y});
    return *this;
}

void VehicleView::StartMove(Engine::Vec2 target) {
    // A stopped routine never reaches its own reset, and the new one returns at once if the flag
    // is still set, so it is cleared first. A waiting end action is kept and runs when the new
    // move arrives.
    isMoving_ = false;
    if (moveRoutine_.Valid()) StopRoutine(std::exchange(moveRoutine_, {}));
    moveRoutine_ = StartRoutine(MoveRoutine(target));
}

Engine::Routine VehicleView::MoveRoutine(Engine::Vec2 target) {
    if (isMoving_) co_return;
    isMoving_ = true;
    // Within a hair of the target counts as there: the world point goes through the parent's transform.
    while (Engine::Vec2::Distance(WorldPosition(), target) > ARRIVED) {
        const Engine::Vec2 here = WorldPosition();
        const Engine::Vec2 delta = target - here;
        const float step = MOVE_SPEED * GetWorld().GetTime().deltaTime;
        const float length = delta.Length();
        // The last step lands exactly on the target instead of passing it. At 0.02 s a frame the
        // step is 0.1, so a distance of 0.25 is covered as 0.1, 0.1 and 0.05.
        const Engine::Vec2 next = length <= step || length == 0.0f ? target : here + delta * (step / length);
        const Engine::Vec3 current = GetTransform().Position();
        GetTransform().SetPosition({next.x, next.y, current.z});
        co_await Engine::NextFrame{};
    }
    isMoving_ = false;
    // State is reset before the action runs, so an action that calls Move again starts from a
    // clear flag and handle. The exchange empties the slot first, which lets the action store a
    // successor and makes each one run once.
    moveRoutine_ = {};
    if (auto action = std::exchange(endMoveAction_, nullptr)) action();
}

float VehicleView::MovingProgress() const {
    if (!isMoving_ || moveTo_ == moveFrom_) return 0.0f;
    // Works in both directions because the signs cancel: from 1 to -1, a height of 0.5 gives -0.5
    // / -2 = 0.25.
    return std::clamp((WorldPosition().y - moveFrom_) / (moveTo_ - moveFrom_), 0.0f, 1.0f);
}

// Changes the local x only; height and depth stay as they are.
void VehicleView::Offest(float value) {
    const Engine::Vec3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({value, p.y, p.z});
}

IVehicleView& VehicleView::JumpAnimation() {
    if (auto* animator = animator_.Get()) animator->SetTrigger("jump");
    // With the collider off, the vehicle meets no obstacles or gifts until it lands.
    if (auto* collider = collider_.Get()) collider->SetEnabled(false);
    ToggleRoadEffect(false);
    return *this;
}

void VehicleView::JumpAnimationComplete() {
    if (auto* collider = collider_.Get()) collider->SetEnabled(true);
    ToggleRoadEffect(true);
    if (auto* animator = animator_.Get()) animator->SetTrigger("bounce");
    // Runs last, when the collider and road effect are already back, so the action may start
    // another jump without having it undone here.
    if (auto action = std::exchange(endJumpAction_, nullptr)) action();
}

IVehicleView& VehicleView::StopAnimation() {
    auto* animator = animator_.Get();
    if (isBike_ && animator != nullptr) animator->SetFloat("speed", 0.0f);
    ToggleRoadEffect(false);
    if (animator != nullptr) animator->SetTrigger("stop");
    return *this;
}

void VehicleView::ToggleRoadEffect(bool show) {
    auto* effect = roadEffect_.Get();
    if (effect == nullptr) return;
    if (show)
        effect->Play();
    else
        effect->Stop();
}

// Holds one action: a second call before arrival replaces the first. Returning the view lets it be
// chained after Move.
IVehicleView& VehicleView::OnCompleteMove(std::function<void()> action) {
    endMoveAction_ = std::move(action);
    return *this;
}

IVehicleView& VehicleView::OnCompleteJump(std::function<void()> action) {
    endJumpAction_ = std::move(action);
    return *this;
}

void VehicleView::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (listener_ == nullptr) return;
    Engine::GameObject& object = other.GetGameObject();
    // An object that is both obstacle and gift is reported as an obstacle only.
    if (auto* obstacle = object.GetComponent<IObstacleView>()) {
        listener_->FacedWithObstacles(*obstacle);
        return;
    }
    if (auto* gift = object.GetComponent<IGiftView>()) listener_->CollectGift(*gift);
}

}  // namespace QuenbyKids::Runner::Views
