/*
 * Moves a canvas group's alpha to a clamped target at a rate fixed on construction. Run shares
 * ownership of the job, steps it each frame and passes it to onDone, which must call CallBack
 * itself if the callback is wanted.
 */
#include "framework/views/FadeJob.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"

namespace Brenk {

FadeJob::FadeJob(Engine::CanvasGroup& target, float alpha, float duration, Action callback)
    : target_(target.SelfRef<Engine::CanvasGroup>()),
      alpha_(std::clamp(alpha, 0.0f, 1.0f)),
      multiplier_(Utils::CalcMultiplier(target.Alpha(), std::clamp(alpha, 0.0f, 1.0f), duration)),
      callback_(std::move(callback)) {}

bool FadeJob::Step(float unscaledDelta) {
    Engine::CanvasGroup* group = target_.Get();
    if (group == nullptr || multiplier_ == 0.0f) return true;
    const float current = group->Alpha();
    const float move = unscaledDelta * multiplier_;
    // The limit lands exactly on the target, which makes the equality test below dependable: 0.95
    // plus 0.1 towards 1 gives 1.
    const float next = current < alpha_ ? std::min(alpha_, current + move) : std::max(alpha_, current - move);
    group->SetAlpha(next);
    return next == alpha_;
}

void FadeJob::CallBack() {
    // Emptied before the call, so a callback that ends this job again finds nothing left to run.
    Action callback = std::move(callback_);
    callback_ = Action();
    if (callback) callback();
}

Engine::Routine FadeJob::Run(std::shared_ptr<FadeJob> job, void (*onDone)(FadeJob&)) {
    for (;;) {
        if (job->Step(StaticState::World().GetTime().unscaledDeltaTime)) break;
        co_await Engine::NextFrame{};
    }
    onDone(*job);
}

}  // namespace Brenk
