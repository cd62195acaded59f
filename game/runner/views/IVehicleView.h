#pragma once
// The player's vehicle: it drives on a lane, moves between lanes, jumps and stops.
// The end-move and end-jump actions are each called once, then cleared.

#include <functional>

#include "engine/base/Math.h"

namespace QuenbyKids::Runner::Views {

class IVehicleListener;

class IVehicleView {
public:
    virtual ~IVehicleView() = default;
    // The vehicle's world position.
    virtual Engine::Vec2 WorldPosition() const = 0;
    virtual void Tick(float speed, float maxSpeed) = 0;
    // Puts the vehicle on the lane at `value` at once.
    virtual void MoveImmediate(float value) = 0;
    // Drives to the lane at `value`.
    virtual IVehicleView& Move(float value) = 0;
    // Drives to the world x `value` on the current height.
    virtual IVehicleView& MoveHorizontal(float value) = 0;
    virtual void Offest(float value) = 0;
    virtual bool IsMoving() const = 0;
    // 0 while not moving; else how far the lane change has come, in [0, 1].
    virtual float MovingProgress() const = 0;
    virtual IVehicleView& JumpAnimation() = 0;
    virtual IVehicleView& StopAnimation() = 0;
    virtual void Subscribe(IVehicleListener* listener) = 0;
    virtual void ToggleRoadEffect(bool show) = 0;
    virtual IVehicleView& OnCompleteMove(std::function<void()> action) = 0;
    virtual IVehicleView& OnCompleteJump(std::function<void()> action) = 0;
};

}  // namespace QuenbyKids::Runner::Views
