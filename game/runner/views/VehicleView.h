#pragma once
// The player's vehicle: it stands on a lane, drives between lanes (or to the finish
// point) at a fixed pace of game time, jumps off springboards with its collider off,
// stops, and reports what it drives into to its listener.

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/inject/View.h"
#include "engine/physics/ITriggerListener2D.h"
#include "engine/routines/Routine.h"
#include "game/runner/views/IVehicleView.h"

namespace Engine {
class Animator;
class BoxCollider2D;
class FieldVisitor;
class ParticleSystem;
}  // namespace Engine

namespace QuenbyKids::Runner::Views {

class VehicleView : public Engine::Inject::View, public IVehicleView, public Engine::ITriggerListener2D {
public:
    // Units per second of game time.
    static constexpr float MOVE_SPEED = 5.0f;
    static constexpr float WHEEL_TURN = -100.0f;
    static constexpr float ARRIVED = 1e-4f;

    // "_wheels", "_isBike", "_offsetFromWheel", "_offsetFromCenter", "_roadEffect"
    void Describe(Engine::FieldVisitor& v);

    Engine::Vec2 WorldPosition() const override;
    void Tick(float speed, float maxSpeed) override;
    void MoveImmediate(float value) override;
    IVehicleView& Move(float value) override;
    IVehicleView& MoveHorizontal(float value) override;
    void Offest(float value) override;
    bool IsMoving() const override { return isMoving_; }
    float MovingProgress() const override;
    IVehicleView& JumpAnimation() override;
    IVehicleView& StopAnimation() override;
    void Subscribe(IVehicleListener* listener) override { listener_ = listener; }
    void ToggleRoadEffect(bool show) override;
    IVehicleView& OnCompleteMove(std::function<void()> action) override;
    IVehicleView& OnCompleteJump(std::function<void()> action) override;
    // Called by the jump animation's event when the vehicle lands.
    void JumpAnimationComplete();

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

protected:
    void OnViewAwake() override;

private:
    // The world point of a local point of the race view (the vehicle's parent).
    Engine::Vec2 ToWorld(Engine::Vec2 local) const;
    void StartMove(Engine::Vec2 target);
    Engine::Routine MoveRoutine(Engine::Vec2 target);

    std::vector<Engine::Ref<Engine::GameObject>> wheels_;
    bool isBike_ = false;
    float offsetFromWheel_ = 0.0f;
    float offsetFromCenter_ = 0.0f;
    Engine::Ref<Engine::ParticleSystem> roadEffect_;
    Engine::RoutineHandle moveRoutine_;
    std::function<void()> endMoveAction_;
    std::function<void()> endJumpAction_;
    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<Engine::BoxCollider2D> collider_;
    IVehicleListener* listener_ = nullptr;
    // The move's start and target heights, both world y, so the progress compares like with like.
    float moveTo_ = 0.0f;
    float moveFrom_ = 0.0f;
    bool isMoving_ = false;
};

}  // namespace QuenbyKids::Runner::Views
