/*
 * Drives the smoothing instruction mostly by hand with made-up frames, so that the reported values
 * can be compared one by one. Each step reports a value to the callback and returns false on the
 * step that finishes the last leg. Loops, swapping of the ends and completion callbacks are set
 * before the first step. The last test runs the instruction through the coroutine handler instead,
 * to check it against game time and real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/DoSmoothInstruction.h"
#include "tests/framework/services/FrameworkTestSupport.h"

using Brenk::Action;
using Brenk::Delegate;
using Brenk::DoSmoothInstruction;

namespace {

// Both deltas are equal, so a hand-driven instruction moves the same way whichever clock it
// follows.
Engine::Time Frame(float dt) {
    Engine::Time t;
    t.deltaTime = dt;
    t.unscaledDeltaTime = dt;
    return t;
}

// Play fills in the steps and the end flag; the values and completions are filled by callbacks
// that the test attaches.
struct Played {
    std::vector<float> values;
    int completed = 0;
    int steps = 0;
    bool ended = false;
};

// Steps until the instruction ends or `maxSteps` have run.
void Play(DoSmoothInstruction& s, float dt, int maxSteps, Played& run) {
    // The step is counted before it runs, so the finishing one is included. The limit is what
    // stops an endless loop, and in that case the end flag stays false.
    for (run.steps = 0; run.steps < maxSteps;) {
        ++run.steps;
        if (!s.Step(Frame(dt))) {
            run.ended = true;
            break;
        }
    }

}

}  // namespace

TEST(DoSmoothInstruction, LegsLoopsAndCompletion) {
    struct Case {
        const char* name;
        float from, to, duration;
        int loops;  // SetLoop argument; 0 = not called
        bool yoyo;
        bool from_swap;
        std::vector<float> expected;  // every reported value, 0.5 s steps
        int completed;
        bool ended;
    };
    // With a duration of 1 and steps of 0.5 s each leg reports two values. Three yoyo legs go up
    // (0.5, 1), down (0.5, 0) and up again (0.5, 1), six steps in all. Endless rows run into the
    // limit of 8 steps and so list 8 values. Swapped ends start at 1 and finish at 0. A duration
    // of -1 behaves like zero, with one value per leg.
    const std::vector<Case> cases = {
        {"single leg", 0, 1, 1, 0, false, false, {0.5f, 1}, 1, true},
        {"three yoyo legs", 0, 1, 1, 3, true, false, {0.5f, 1, 0.5f, 0, 0.5f, 1}, 1, true},
        {"two restarting legs", 0, 1, 1, 2, false, false, {0.5f, 1, 0.5f, 1}, 1, true},
        {"endless restarts", 0, 1, 1, -1, false, false, {0.5f, 1, 0.5f, 1, 0.5f, 1, 0.5f, 1}, 0, false},
        {"from the target", 0, 1, 1, 0, false, true, {0.5f, 0}, 1, true},
        {"zero duration", 0, 1, 0, 0, false, false, {1}, 1, true},
        // Each leg jumps in one step; finite loops end, endless ones never complete.
        {"zero duration yoyo", 0, 1, 0, 3, true, false, {1, 0, 1}, 1, true},
        {"zero duration restarts", 0, 1, -1, 2, false, false, {1, 1}, 1, true},
        {"zero duration endless", 0, 1, 0, -1, true, false, {1, 0, 1, 0, 1, 0, 1, 0}, 0, false},
    };
    for (const Case& c : cases) {
        Played run;
        DoSmoothInstruction s(c.from, c.to, c.duration, Delegate<float>::From([&](float v) { run.values.push_back(v); }));
        if (c.loops != 0) s.SetLoop(c.loops, c.yoyo);
        if (c.from_swap) s.From();
        s.OnComplete(Action::From([&] { ++run.completed; }));
        Play(s, 0.5f, 8, run);
        EXPECT_EQ(run.values, c.expected) << c.name;
        EXPECT_EQ(run.completed, c.completed) << c.name;
        EXPECT_EQ(run.ended, c.ended) << c.name;
    }
}

TEST(DoSmoothInstruction, SetLoopStoresFurtherLegsAndCompletionsAdd) {
    // No value callback is attached; the instruction must still run and complete without one.
    DoSmoothInstruction s(0.0f, 1.0f, 1.0f, {});
    // The argument is the total number of legs, while the field holds those still to come after
    // the first: 3 becomes 2. The endless -1 is kept as it is, and 0 stays 0.
    EXPECT_EQ(s.SetLoop(3, true).loopCount, 2);
    EXPECT_EQ(s.SetLoop(-1, false).loopCount, -1);
    EXPECT_EQ(s.SetLoop(0, false).loopCount, 0);
    int a = 0, b = 0;
    // The second call adds its action to the first one. The zero loop count set last matters here,
    // since an endless loop would never complete.
    s.OnComplete(Action::From([&] { ++a; })).OnComplete(Action::From([&] { ++b; }));
    Played run;
    Play(s, 1.0f, 3, run);
    EXPECT_EQ(a + b, 2);
}

TEST(DoSmoothInstruction, VectorMovesStraightAtItsRate) {
    std::vector<Engine::Vec3> seen;
    DoSmoothInstruction s(Engine::Vec3{0, 0, 0}, Engine::Vec3{3, 4, 0}, 1.0f,
                          Delegate<Engine::Vec3>::From([&](Engine::Vec3 v) { seen.push_back(v); }));
    // The path from (0, 0, 0) to (3, 4, 0) is 5 units long and takes 1 s, so the rate is 5. A step
    // of 0.2 s covers 1 unit and lands on (0.6, 0.8, 0).
    EXPECT_FLOAT_EQ(s.multiplier, 5.0f);
    EXPECT_TRUE(s.Step(Frame(0.2f)));
    EXPECT_NEAR(seen.back().x, 0.6f, 1e-5f);
    EXPECT_NEAR(seen.back().y, 0.8f, 1e-5f);
    // At 0.9 s the vector has covered 4.5 of its 5 units. Another 0.7 s would carry it to 8, so
    // the last step has to stop at the target.
    EXPECT_TRUE(s.Step(Frame(0.7f)));
    EXPECT_FALSE(s.Step(Frame(0.7f)));  // never overshoots
    EXPECT_EQ(seen.back(), (Engine::Vec3{3, 4, 0}));
}

TEST(DoSmoothInstruction, GameTimeRateAndTimeScaleZero) {
    FrameworkTest::FrameworkHarness h;
    float scaled = -1.0f, real = -1.0f;
    Brenk::CoroutineHandler::Start(
        DoSmoothInstruction(0.0f, 10.0f, 2.0f, Delegate<float>::From([&](float v) { scaled = v; })).Run());
    h.StepSeconds(1.0f, 0.1f);
    // The tolerance allows for one 0.1 s frame more or less, which is 0.5 units at this rate.
    EXPECT_NEAR(scaled, 5.0f, 0.51f);  // 5 units per second of game time

    h.GetWorld().SetTimeScale(0.0f);
    Brenk::CoroutineHandler::Start(DoSmoothInstruction(0.0f, 10.0f, 2.0f, Delegate<float>::From([&](float v) { real = v; }))
                                       .SetUnscaleTime(true)
                                       .Run());
    // The first routine is only about halfway, so a changed value later would mean that it moved
    // while game time stood still.
    const float held = scaled;
    h.StepSeconds(1.0f, 0.1f);
    EXPECT_EQ(scaled, held);
    EXPECT_NEAR(real, 5.0f, 0.6f);
    EXPECT_GT(real, 4.0f);
}
