#pragma once
// Spaces the window's frames at the display's rate, whatever the present does:
// after a present that waits for the display there is nothing left to wait;
// after one that returns at once (vsync off, the software renderer, a driver
// that ignores vsync) the rest of the frame is slept. Frames keep to a schedule,
// so the rate does not drift with sleep granularity; a frame late by a whole
// period or more starts the schedule again instead of rushing to catch up.

namespace Engine {

class FramePacer {
public:
    // Rates of 0 or less, or above 1000, (displays that don't say) count as 60 a second.
    explicit FramePacer(double hz = 60.0) { SetRate(hz); }

    void SetRate(double hz);
    // Seconds between frames.
    double Period() const { return period_; }
    // Called when a frame is done, `now` in seconds of a steady clock: the seconds to
    // wait before the next frame starts.
    double WaitAfterFrame(double now);

private:
    double period_ = 1.0 / 60.0;
    double next_ = 0.0;  // when the next frame is due
};

}  // namespace Engine
