/*
 * Moves a value towards its target and passes each new value to a change handler. The constructors
 * fix the rate, the builder calls adjust the instruction, and Run moves it into a routine that
 * calls Step once per frame. Step advances, reports, and on arrival either prepares the next leg
 * or calls the completion actions and ends. Float animations share the vector fields, with y and z
 * at 0.
 */
#include "framework/services/DoSmoothInstruction.h"

#include <cmath>

#include "engine/base/Time.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"
#include "engine/core/World.h"

namespace Brenk {
namespace {

float Distance(Engine::Vec3 a, Engine::Vec3 b) {
    const Engine::Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Equal within the engine's vector tolerance.
bool Same(Engine::Vec3 a, Engine::Vec3 b) {
    // Compares squared lengths, so 1e-10 stands for a distance of 0.00001.
    const Engine::Vec3 d = b - a;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace

DoSmoothInstruction::DoSmoothInstruction(Engine::Vec3 from, Engine::Vec3 to, float duration,
                                         Delegate<Engine::Vec3> onChange)
    : startValue(from), current(duration > 0.0f ? from : to), target(to), changeVector(std::move(onChange)) {
    if (duration > 0.0f) {
        multiplier = Utils::CalcMultiplier(from, to, duration);
        likeVector_ = true;
    }
}

DoSmoothInstruction::DoSmoothInstruction(float from, float to, float duration, Delegate<float> onChange)
    : startValue(from, 0.0f, 0.0f),
      current(duration > 0.0f ? from : to, 0.0f, 0.0f),
      target(to, 0.0f, 0.0f),
      changeFloat(std::move(onChange)) {
    if (duration > 0.0f) multiplier = Utils::CalcMultiplier(from, to, duration);
}

DoSmoothInstruction& DoSmoothInstruction::SetUnscaleTime(bool unscale) {
    unscaledTime = unscale;
    return *this;
}

DoSmoothInstruction& DoSmoothInstruction::SetLoop(int loop_count, bool like_yoyo) {
    loopCount = loop_count > 0 ? loop_count - 1 : loop_count;
    likeYoyo = like_yoyo;
    return *this;
}

DoSmoothInstruction& DoSmoothInstruction::OnComplete(Action complete) {
    if (complete) complete_.push_back(std::move(complete));
    return *this;
}

DoSmoothInstruction& DoSmoothInstruction::From() {
    std::swap(current, target);
    return *this;
}

bool DoSmoothInstruction::Step(const Engine::Time& time) {
    if (multiplier != 0.0f) {
        // The distance this step may cover: at 5 units per second and a delta of 0.1, it is 0.5.
        const float allowed = (unscaledTime ? time.unscaledDeltaTime : time.deltaTime) * multiplier;
        if (likeVector_) {
            const float remaining = Distance(current, target);
            if (remaining <= allowed || remaining < 1e-6f)
                current = target;
            else
                current = current + (target - current) * (allowed / remaining);
        } else {
            const float d = target.x - current.x;
            current.x = std::fabs(d) <= allowed ? target.x : current.x + std::copysign(allowed, d);
        }
    } else {
        // No rate (a zero duration, or start and target alike): each leg is one jump.
        current = target;
    }
    // Within the tolerance counts as arrived: report the target itself.
    if (Same(current, target)) current = target;
    // Reported before the arrival test, so handlers have the exact end value when the completion
    // actions run.
    if (changeFloat) changeFloat(current.x);
    if (changeVector) changeVector(current);
    if (!Same(current, target)) return true;
    if (loopCount == 0) {
        for (const Action& done : complete_) done();
        return false;
    }
    // After a leg from 0 to 10, the next one starts at 10 with target 0, and the one after swaps
    // them again.
    if (likeYoyo) {
        const Engine::Vec3 back = startValue;
        startValue = current;
        target = back;
    } else {
        // The jump back isn't reported; the handler next hears the value after the following step.
        current = startValue;
    }
    // A count of -1 is left alone, so it never reaches 0 and the loop has no end.
    if (loopCount > 0) --loopCount;
    return true;
}

// Leaves this object moved-from, so it must not be stepped or run again. Drive takes it by value
// into the routine's frame, which lets a temporary builder chain be started.
Engine::Routine DoSmoothInstruction::Run() { return Drive(std::move(*this)); }

Engine::Routine DoSmoothInstruction::Drive(DoSmoothInstruction self) {
    while (self.Step(StaticState::World().GetTime())) co_await Engine::NextFrame{};
}

}  // namespace Brenk
