#include <gtest/gtest.h>

#include "game/state/SmoothTimeService.h"

using Quenby::Core::TimeSmoother;
using Quenby::Core::Services::SmoothTimeService;

namespace {
constexpr double kSixtieth = TimeSmoother::DEFAULT_DELTA_TIME;
}

TEST(SmoothTime, ZeroFramesFadeTheDeltaOutOneEleventhAtATime) {
    SmoothTimeService s;
    EXPECT_EQ(s.Time().DeltaTime, 0.0);  // nothing before the first frame
    for (int frame = 1; frame <= 15; ++frame) {
        s.Update(0.0f, 1.0f / 60.0f);
        // The two smallest samples are ignored; from then on one more zero joins the middle each frame.
        const int zerosInMiddle = frame <= 2 ? 0 : (frame >= 13 ? 11 : frame - 2);
        EXPECT_NEAR(s.Time().DeltaTime, kSixtieth * (11 - zerosInMiddle) / 11.0, 1e-12) << "frame " << frame;
    }
    EXPECT_EQ(s.Time().DeltaTime, 0.0);
    EXPECT_NEAR(s.Time().UnscaledDeltaTime, 1.0 / 60.0, 1e-6);
}

TEST(SmoothTime, TwoHitchesChangeNothingAndTotalsSumSmoothedDeltas) {
    TimeSmoother t;
    t.Update(2.0f);
    EXPECT_DOUBLE_EQ(t.DeltaTime, kSixtieth);
    t.Update(2.0f);
    EXPECT_DOUBLE_EQ(t.DeltaTime, kSixtieth);
    t.Update(2.0f);  // a third one reaches the middle
    EXPECT_GT(t.DeltaTime, kSixtieth);
    EXPECT_NEAR(t.TotalTime, 2 * kSixtieth + t.DeltaTime, 1e-12);
}

TEST(SmoothTime, ResetRestoresDefaultsButKeepsTotals) {
    SmoothTimeService s;
    for (int i = 0; i < 20; ++i) s.Update(0.1f, 0.2f);
    const double total = s.Time().TotalTime;
    const double unscaledTotal = s.Time().UnscaledTotalTime;
    s.Reset();
    EXPECT_DOUBLE_EQ(s.Time().TotalTime, total);  // Time keeps its value until the next frame
    s.Update(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_NEAR(s.Time().DeltaTime, kSixtieth, 1e-9);
    EXPECT_NEAR(s.Time().TotalTime, total + s.Time().DeltaTime, 1e-9);
    EXPECT_NEAR(s.Time().UnscaledTotalTime, unscaledTotal + s.Time().UnscaledDeltaTime, 1e-9);
}
