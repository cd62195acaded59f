#include "engine/desktop/FramePacer.h"

#include <cmath>

namespace Engine {

void FramePacer::SetRate(double hz) { period_ = std::isfinite(hz) && hz > 0.0 && hz <= 1000.0 ? 1.0 / hz : 1.0 / 60.0; }

double FramePacer::WaitAfterFrame(double now) {
    next_ += period_;
    // A frame may start a little early (sleeps are cut to whole milliseconds), so only a
    // schedule more than a period off either way is stale.
    if (next_ < now - period_ || next_ > now + 2.0 * period_) next_ = now;
    return next_ > now ? next_ - now : 0.0;
}

}  // namespace Engine
