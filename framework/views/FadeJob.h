#pragma once
// One fade of the overlay's canvas group towards a target opacity at a fixed
// rate (set from the opacity at creation, so every fade takes its full
// duration), in unscaled time. Its routine ends the first frame the target is
// reached; the callback is called once, by whoever ends the job.

#include <memory>

#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/services/Delegate.h"

namespace Brenk {

class FadeJob {
public:
    FadeJob(Engine::CanvasGroup& target, float alpha, float duration, Action callback);

    // The routine: a step at once, then one per frame, until Step answers done.
    // `onDone` runs when the target is reached (not when the routine is stopped).
    static Engine::Routine Run(std::shared_ptr<FadeJob> job, void (*onDone)(FadeJob&));

    // Moves the opacity by `unscaledDelta` × rate; true once it is at the target
    // (or the rate is 0, or the group is gone).
    bool Step(float unscaledDelta);

    float Alpha() const { return alpha_; }
    float Multiplier() const { return multiplier_; }
    // Calls the callback the first time only.
    void CallBack();

    Engine::RoutineHandle job;

private:
    Engine::Ref<Engine::CanvasGroup> target_;
    float alpha_;
    float multiplier_;
    Action callback_;
};

}  // namespace Brenk
