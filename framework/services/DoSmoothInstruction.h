#pragma once
// A float or vector moving towards a target at a constant rate, one step per
// frame, as a resumable routine: loops (restarting or back and forth), real or
// game time, a completion action. A float animation uses the first component.
// A zero or negative duration jumps: each leg reaches its target in one step.
//
//   CoroutineHandler::Start(DoSmoothInstruction(0.0f, 1.0f, 0.2f, Delegate<float>::From(set))
//                               .SetUnscaleTime(true).OnComplete(done).Run());

#include <vector>

#include "engine/base/Math.h"
#include "engine/routines/Routine.h"
#include "framework/services/Delegate.h"

namespace Engine {
struct Time;
}

namespace Brenk {

class DoSmoothInstruction {
public:
    DoSmoothInstruction(Engine::Vec3 current, Engine::Vec3 target, float duration, Delegate<Engine::Vec3> onChange);
    DoSmoothInstruction(float current, float target, float duration, Delegate<float> onChange);

    // ---- Builder steps
    DoSmoothInstruction& SetUnscaleTime(bool unscale);
    // Legs in all (n > 0: n legs, stored as n - 1 further ones); -1 endless; 0 a single leg.
    DoSmoothInstruction& SetLoop(int loop_count, bool like_yoyo);
    // Added to the completion actions already set.
    DoSmoothInstruction& OnComplete(Action complete);
    // Runs from the target to the current value (startValue stays).
    DoSmoothInstruction& From();

    // ---- Running
    // One step with this frame's delta; false once the last leg has ended.
    bool Step(const Engine::Time& time);
    // A routine that steps once now and once per frame until it ends; moves the instruction into it.
    Engine::Routine Run();

    Engine::Vec3 startValue;
    Engine::Vec3 current;
    Engine::Vec3 target;
    // Units per second; 0 for a zero duration.
    float multiplier = 0.0f;
    bool unscaledTime = false;
    // Further legs after the first; -1 endless.
    int loopCount = 0;
    bool likeYoyo = false;
    Delegate<float> changeFloat;
    Delegate<Engine::Vec3> changeVector;

private:
    static Engine::Routine Drive(DoSmoothInstruction self);

    bool likeVector_ = false;
    std::vector<Action> complete_;
};

}  // namespace Brenk
