/*
 * Tests how routines started on a component run inside the world's frame: when each kind of wait
 * resumes, and what ends a routine early. Most tests start a routine from Host, or from a local
 * lambda, advance the harness by whole frames or simulated seconds, and then compare a log or
 * counter with the expected order. The later checks cover stopping, deactivation, destruction and
 * exceptions, using the runner's count of running routines to show that nothing is left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

struct Host : Component {
    std::vector<std::string> log;
    Routine Steps() {
        log.push_back("begin");
        co_await NextFrame{};
        log.push_back("next");
        co_await WaitSeconds{0.5f};
        log.push_back("half");
    }
    Routine Scaled(float s) {
        co_await WaitSeconds{s};
        log.push_back("scaled");
    }
    Routine Real(float s) {
        co_await WaitRealSeconds{s};
        log.push_back("real");
    }
    Routine Inner() {
        log.push_back("inner-begin");
        co_await NextFrame{};
        log.push_back("inner-end");
    }
    Routine Outer() {
        co_await Inner();
        log.push_back("outer-after");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            log.push_back("tick");
        }
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
};

}  // namespace

TEST(Routines, FirstPassRunsAtOnceThenNextFrameThenSeconds) {
    Testing::Harness h;
    auto& host = h.GetWorld().CreateObject("h").AddComponent<Host>();
    const RoutineHandle handle = host.StartRoutine(host.Steps());
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin"}));
    h.Step();
    EXPECT_EQ(host.log.back(), "next");
    // Four steps of 0.1 s reach only 0.4 of the 0.5 s wait, so the log must not move yet; the
    // single step after it completes the wait.
    h.StepSeconds(0.4f, 0.1f);
    EXPECT_EQ(host.log.back(), "next");
    h.StepSeconds(0.1f, 0.1f);
    EXPECT_EQ(host.log.back(), "half");
    EXPECT_FALSE(h.GetWorld().Routines().IsRunning(handle));
}

TEST(Routines, TimeScaleZeroStopsScaledWaitsOnly) {
    Testing::Harness h;
    auto& host = h.GetWorld().CreateObject("h").AddComponent<Host>();
    h.GetWorld().SetTimeScale(0.0f);
    host.StartRoutine(host.Scaled(0.2f));
    host.StartRoutine(host.Real(0.2f));
    // Twenty steps of 0.05 s are far more than the 0.2 s both routines ask for, yet at time scale
    // 0 only the unscaled wait advances. Once the scale is 1 again, 0.25 s is enough to finish the
    // other.
    h.StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(host.log, (std::vector<std::string>{"real"}));
    h.GetWorld().SetTimeScale(1.0f);
    h.StepSeconds(0.25f, 0.05f);
    EXPECT_EQ(host.log, (std::vector<std::string>{"real", "scaled"}));
}

TEST(Routines, ZeroSecondWaitResumesNextFrame) {
    Testing::Harness h;
    auto& host = h.GetWorld().CreateObject("h").AddComponent<Host>();
    host.StartRoutine(host.Scaled(0.0f));
    // A wait of zero seconds still suspends: StartRoutine returns before the line after the wait
    // has run, and the next frame resumes it.
    EXPECT_TRUE(host.log.empty());
    h.Step();
    EXPECT_EQ(host.log, (std::vector<std::string>{"scaled"}));
}

TEST(Routines, NestedRoutineIsWaitedOnAndStopsWithOuter) {
    Testing::Harness h;
    auto& host = h.GetWorld().CreateObject("h").AddComponent<Host>();
    host.StartRoutine(host.Outer());
    EXPECT_EQ(host.log, (std::vector<std::string>{"inner-begin"}));
    h.Step();
    // The inner routine's end and the outer one's continuation fall in the same frame; returning
    // from a nested routine costs no extra frame.
    EXPECT_EQ(host.log, (std::vector<std::string>{"inner-begin", "inner-end", "outer-after"}));

    host.log.clear();
    const RoutineHandle outer = host.StartRoutine(host.Outer());
    // The outer routine is suspended inside Inner at this point. Stopping it by its handle must
    // take the nested one along, otherwise "inner-end" would appear during the next two frames.
    host.StopRoutine(outer);
    h.Step(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"inner-begin"}));
}

TEST(Routines, DeactivatingHostStopsRoutinesAndReactivatingDoesNotRestart) {
    Testing::Harness h;
    auto& host = h.GetWorld().CreateObject("h").AddComponent<Host>();
    host.StartRoutine(host.Forever());
    h.Step(2);
    // Forever waits before its first log entry, so starting it adds nothing and each of the two
    // frames adds one tick. The size staying at 2 later shows that switching the object on again
    // resumed nothing.
    EXPECT_EQ(host.log.size(), 2u);
    host.GetGameObject().SetActive(false);
    host.GetGameObject().SetActive(true);
    h.Step(3);
    EXPECT_EQ(host.log.size(), 2u);
    EXPECT_EQ(h.GetWorld().Routines().RunningCount(), 0u);
}

TEST(Routines, HostDestroyedEndsRoutinesAndInactiveHostRefuses) {
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& host = w.CreateObject("h").AddComponent<Host>();
    host.StartRoutine(host.Forever());
    w.Destroy(host.GetGameObject());
    h.Step(3);
    EXPECT_EQ(w.Routines().RunningCount(), 0u);

    auto& off = w.CreateObject("off").AddComponent<Host>();
    off.GetGameObject().SetActive(false);
    EXPECT_FALSE(off.StartRoutine(off.Forever()).Valid());
    EXPECT_TRUE(h.Logs().Contains("inactive", LogLevel::Error));
}

TEST(Routines, WaitUntilEndOfFrameFixedStepAndOtherRoutine) {
    std::vector<std::string> order;
    bool flag = false;
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& host = w.CreateObject("h").AddComponent<Host>();
    struct Probe : Component {
        std::vector<std::string>* order = nullptr;
        void LateUpdate() override { order->push_back("late"); }
    };
    w.CreateObject("p").AddComponent<Probe>().order = &order;
    h.Step();  // the probe starts

    // A lambda's captures live in the closure object, not in the coroutine frame. The closure
    // therefore needs a name that outlives the routine's last resume; calling a temporary one
    // would leave the resumed body reading a destroyed closure.
    auto until = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        order.push_back("until");
    };
    auto eof = [&]() -> Routine {
        co_await EndOfFrame{};
        order.push_back("eof");
    };
    auto fixed = [&]() -> Routine {
        co_await NextFixedStep{};
        order.push_back("fixed");
    };
    const RoutineHandle u = host.StartRoutine(until());
    auto waiter = [&]() -> Routine {
        co_await WaitRoutine{u};
        order.push_back("after-until");
    };
    host.StartRoutine(waiter());
    host.StartRoutine(eof());
    host.StartRoutine(fixed());
    // Drops the "late" entry that the probe logged in the earlier frame, so that the comparison
    // covers one frame only.
    order.clear();
    h.Step(1, 0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "late", "eof"}));
    order.clear();
    flag = true;
    h.Step();
    // The predicate is polled before LateUpdate in the frame, so "until" comes ahead of the
    // probe's "late".
    EXPECT_EQ(order[0], "until");
    h.Step();
    // The order is not cleared between these two frames, so the waiter may resume either in the
    // frame that ended the awaited routine or in the one after.
    EXPECT_NE(std::find(order.begin(), order.end(), "after-until"), order.end());
}

TEST(Routines, AnEndOfFrameWaitStartedBeforeTheFirstFrameEndsWithIt) {
    Testing::Harness h;
    auto& host = h.GetWorld().CreateObject("h").AddComponent<Host>();
    int resumed = 0;
    auto eof = [&]() -> Routine {
        co_await EndOfFrame{};
        ++resumed;
    };
    host.StartRoutine(eof());
    h.Step();
    EXPECT_EQ(resumed, 1);
}

TEST(Routines, ExceptionEndsRoutineWithLogLine) {
    Testing::Harness h;
    auto& host = h.GetWorld().CreateObject("h").AddComponent<Host>();
    host.StartRoutine(host.Throws());
    h.Step(2);
    EXPECT_EQ(h.GetWorld().Routines().RunningCount(), 0u);
    EXPECT_TRUE(h.Logs().Contains("routine failed", LogLevel::Exception));
}

TEST(Routines, RoutineCanStopItself) {
    Testing::Harness h;
    auto& host = h.GetWorld().CreateObject("h").AddComponent<Host>();
    RoutineHandle self;
    int passes = 0;
    auto r = [&]() -> Routine {
        for (;;) {
            ++passes;
            // The first pass runs inside StartRoutine, before its result is assigned to self, so
            // the handle is usable only from the second pass on. After the stop the body still
            // runs on to its next co_await and is not resumed from there, which leaves passes at
            // 2.
            if (passes == 2) host.StopRoutine(self);
            co_await NextFrame{};
        }
    };
    self = host.StartRoutine(r());
    h.Step(4);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(h.GetWorld().Routines().RunningCount(), 0u);
}

// A wait's predicate runs outside the routine's body; when it throws, the routine
// ends with a log line like any other exception and the frame goes on.
TEST(Routines, ThrowingWaitPredicateEndsTheRoutineNotTheFrame) {
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& host = w.CreateObject("h").AddComponent<Host>();
    auto& counter = w.CreateObject("c").AddComponent<Counter>();
    bool resumed = false;
    // Captures nothing and takes the flag as a parameter, because parameters are kept in the
    // coroutine frame; the flag itself is held by reference and must outlive the routine.
    auto waits = [](bool& after) -> Routine {
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("predicate failed"); }};
        after = true;
    };
    const RoutineHandle handle = host.StartRoutine(waits(resumed));
    ASSERT_NO_THROW(h.Step(3));
    EXPECT_FALSE(w.InFrame());
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(w.Routines().IsRunning(handle));
    EXPECT_EQ(w.Routines().RunningCount(), 0u);
    // One update for each of the three frames: the throw did not cut short the frame it happened
    // in, nor the ones after.
    EXPECT_EQ(counter.updates, 3);
    EXPECT_TRUE(h.Logs().Contains("predicate failed", LogLevel::Exception));
}

TEST(Routines, DisablingTheComponentAloneKeepsItsRoutinesRunning) {
    Testing::Harness h;
    auto& host = h.GetWorld().CreateObject("h").AddComponent<Host>();
    host.StartRoutine(host.Forever());
    h.Step();
    host.SetEnabled(false);
    h.Step(2);
    // One tick from the frame before the component was disabled and two from the frames after it.
    EXPECT_EQ(host.log.size(), 3u);
    // A disabled component on an active object may still start one.
    EXPECT_TRUE(host.StartRoutine(host.Forever()).Valid());
    // Unlike disabling the component, switching off its object ends both routines at once, without
    // a frame in between.
    host.GetGameObject().SetActive(false);
    EXPECT_EQ(h.GetWorld().Routines().RunningCount(), 0u);
}
