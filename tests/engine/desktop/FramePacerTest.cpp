// The window's frame schedule: a frame that returns early waits out its period,
// one that waited for the display waits no more, and a late one neither rushes
// the following frames nor lets the rate drift.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/desktop/FramePacer.h"

using Engine::FramePacer;

namespace {

TEST(FramePacer, WaitsOutTheRestOfEachPeriod) {
    // Frames end at these times (seconds); the pacer says how long to wait after each.
    // The frame after a wait starts when the wait ends.
    struct Case {
        const char* what;
        double workSeconds;    // time from a frame's start to its end
        double expectedWait;   // steady state
    };
    const double p = 1.0 / 60.0;
    const Case cases[] = {
        {"a present that returns at once", 0.002, p - 0.002},
        {"a present that waits for the display", p, 0.0},
        {"a frame longer than a period", 0.030, 0.0},
    };
    for (const Case& c : cases) {
        FramePacer pacer(60.0);
        double start = 100.0;
        double wait = 0.0;
        for (int i = 0; i < 10; ++i) {
            const double end = start + c.workSeconds;
            wait = pacer.WaitAfterFrame(end);
            EXPECT_GE(wait, 0.0) << c.what;
            start = end + wait;
        }
        EXPECT_NEAR(wait, c.expectedWait, 1e-9) << c.what;
    }
}

TEST(FramePacer, KeepsTheRateWhenSleepsEndEarlyOrLate) {
    // Sleeps are whole milliseconds, cut down, and overshoot a little: frames start a bit
    // early or late, and the schedule takes it back from the next wait.
    FramePacer pacer(60.0);
    double now = 5.0;
    for (int i = 0; i < 600; ++i) {
        now += 0.0002;  // an idle frame's work
        now += std::floor(pacer.WaitAfterFrame(now) * 1000.0) / 1000.0 + 0.0001;
    }
    EXPECT_NEAR(now - 5.0, 599.0 / 60.0, 0.005);  // the first frame starts the schedule
}

TEST(FramePacer, ALateFrameRestartsTheSchedule) {
    FramePacer pacer(50.0);
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(1.0), 0.0);  // the first frame starts the schedule
    EXPECT_NEAR(pacer.WaitAfterFrame(1.005), 0.015, 1e-9);
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(1.5), 0.0);   // a long stall
    // The next frame is due a period after the stall ended, not at once.
    EXPECT_NEAR(pacer.WaitAfterFrame(1.505), 0.015, 1e-9);
}

TEST(FramePacer, RatesTheDisplayDoesNotGiveCountAsSixty) {
    for (double hz : {0.0, -1.0, 5000.0, 1.0 / 0.0}) EXPECT_DOUBLE_EQ(FramePacer(hz).Period(), 1.0 / 60.0) << hz;
    EXPECT_DOUBLE_EQ(FramePacer(144.0).Period(), 1.0 / 144.0);
}

}  // namespace
