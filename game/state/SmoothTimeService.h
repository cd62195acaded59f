#pragma once

#include "game/state/ITimeService.h"
#include "game/state/TimeSmoother.h"

namespace Quenby::Core::Services {

// Turns the engine's frame times into the smoothed GameTime that screens read.
class SmoothTimeService final : public ITimeService {
public:
    SmoothTimeService();

    const GameTime& Time() const override { return _time; }
    void Reset() override;
    // Once per frame, from the root context, with the engine's delta and unscaled delta.
    void Update(float deltaTime, float unscaledDeltaTime);

private:
    TimeSmoother _timeSmoother;
    TimeSmoother _unscaledTimeSmoother;
    GameTime _time;
};

}  // namespace Quenby::Core::Services
