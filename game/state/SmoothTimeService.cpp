/*
 * Runs scaled and unscaled frame times through separate smoothers and publishes both as one
 * GameTime. Reset clears only the smoothers, so Time keeps its last values until the next Update.
 */
#include "game/state/SmoothTimeService.h"

namespace Quenby::Core::Services {

SmoothTimeService::SmoothTimeService() { Reset(); }

void SmoothTimeService::Reset() {
    _timeSmoother.Reset();
    _unscaledTimeSmoother.Reset();
}

void SmoothTimeService::Update(float deltaTime, float unscaledDeltaTime) {
    _timeSmoother.Update(deltaTime);
    _unscaledTimeSmoother.Update(unscaledDeltaTime);
    _time = GameTime{_timeSmoother.DeltaTime, _unscaledTimeSmoother.DeltaTime, _timeSmoother.TotalTime,
                     _unscaledTimeSmoother.TotalTime};
}

}  // namespace Quenby::Core::Services
