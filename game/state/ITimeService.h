#pragma once

#include "game/state/GameTime.h"

namespace Quenby::Core {

// The smoothed game time of the current frame.
class ITimeService {
public:
    virtual ~ITimeService() = default;
    virtual const GameTime& Time() const = 0;
    // Restores the default deltas of both smoothers; totals and Time() keep their values.
    virtual void Reset() = 0;
};

}  // namespace Quenby::Core
