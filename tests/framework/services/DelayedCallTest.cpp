/*
 * Checks when delayed and repeating callbacks run, which clock they follow and what ends them.
 * Time moves only when the harness is stepped, so a test schedules a call, steps a chosen number
 * of seconds and reads a counter. Calls bound to a scene run on a host that disappears with that
 * scene, while the others run on the handler's persistent agent. A delay shorter than a frame uses
 * the next-frame queue and no routine.
 */
#include "framework/services/DelayedCallHandler.h"

#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineRunner.h"
#include "framework/services/CoroutineHandler.h"

namespace {

using Brenk::Action;
using Brenk::CoroutineHandler;
using Brenk::DelayedCallHandler;
using FrameworkTest::FrameworkHarness;

// The bound action works on the object itself, so a counter has to stay alive for as long as the
// harness is stepped with calls pending.
struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
};

TEST(DelayedCallTest, AtTimeScaleZeroOnlyRealTimeCallsRun) {
    FrameworkHarness h;
    h.GetWorld().SetTimeScale(0.0f);
    Counter real, scaled, invokeReal, invokeScaled;
    DelayedCallHandler::DelayedCall(Action::Bind<&Counter::Hit>(real), 0.5f);
    DelayedCallHandler::DelayedCallScaled(Action::Bind<&Counter::Hit>(scaled), 0.5f);
    // The third argument picks the clock: true counts real time, false counts game time.
    DelayedCallHandler::Invoke(Action::Bind<&Counter::Hit>(invokeReal), 0.5f, true);
    DelayedCallHandler::Invoke(Action::Bind<&Counter::Hit>(invokeScaled), 0.5f, false);
    h.StepSeconds(0.4f);
    EXPECT_EQ(real.hits + invokeReal.hits, 0);
    // The total is now 0.6 s of real time, past the 0.5 s delay, but game time has not moved at
    // all.
    h.StepSeconds(0.2f);
    EXPECT_EQ(real.hits, 1);
    EXPECT_EQ(invokeReal.hits, 1);
    EXPECT_EQ(scaled.hits, 0);
    EXPECT_EQ(invokeScaled.hits, 0);
    h.GetWorld().SetTimeScale(1.0f);
    // Only now do the scaled calls use up their 0.5 s. They were held back and not dropped, and
    // the real-time calls do not run a second time.
    h.StepSeconds(0.6f);
    EXPECT_EQ(scaled.hits, 1);
    EXPECT_EQ(invokeScaled.hits, 1);
    EXPECT_EQ(real.hits, 1);
}

TEST(DelayedCallTest, RepeatingRealTimeCallKeepsItsPeriodWhileTimeIsStopped) {
    FrameworkHarness h;
    h.GetWorld().SetTimeScale(0.0f);
    Counter c;
    const auto handle = DelayedCallHandler::InvokeRepeating(Action::Bind<&Counter::Hit>(c), 0.5f, true, true);
    // The first hit comes after one full period and not at once, so with quarter-second steps
    // every second step adds a hit.
    const int expected[] = {0, 1, 1, 2, 2, 3};  // at 0.25, 0.5+, ... seconds
    for (int hits : expected) {
        h.StepSeconds(0.25f);
        EXPECT_EQ(c.hits, hits);
    }
    CoroutineHandler::Stop(handle);
    // One more second would add two hits if the routine were still running.
    h.StepSeconds(1.0f);
    EXPECT_EQ(c.hits, 3);
}

TEST(DelayedCallTest, ArgumentErrors) {
    FrameworkHarness h;
    Counter c;
    try {
        DelayedCallHandler::InvokeRepeating(Action::Bind<&Counter::Hit>(c), 0.0f);
        FAIL() << "no throw";
    } catch (const Brenk::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "repeat_rate");
        EXPECT_NE(std::string(e.what()).find("cannot be zero"), std::string::npos);
    }
    // An empty action is refused when it is scheduled, not when it falls due.
    EXPECT_THROW(DelayedCallHandler::Invoke(Action{}, 1.0f), Brenk::ArgumentNullException);
    EXPECT_THROW(DelayedCallHandler::InvokeRepeating(Action{}, 1.0f), Brenk::ArgumentNullException);
}

TEST(DelayedCallTest, TimeShorterThanTheFrameGoesToTheNextFrameQueue) {
    FrameworkHarness h;
    h.Step();  // a frame with a delta to compare with
    Counter c;
    const auto handle = DelayedCallHandler::Invoke(Action::Bind<&Counter::Hit>(c), 0.001f);
    // This path starts no routine, so the handle is invalid and gives Stop nothing to act on.
    EXPECT_FALSE(handle.Valid());
    h.Step();
    EXPECT_EQ(c.hits, 1);
}

TEST(DelayedCallTest, SceneBoundCallDiesWithItsSceneAndUndestroyableOneRuns) {
    FrameworkHarness h;
    auto& scenes = h.GetWorld().Scenes();
    scenes.RegisterScene("one", [](Engine::World&, Engine::Scene&) {});
    scenes.RegisterScene("two", [](Engine::World&, Engine::Scene&) {});
    scenes.LoadScene("one");
    Counter bound, kept;
    // The last argument decides the lifetime: false ties the call to the current scene, true lets
    // it outlive the scene.
    DelayedCallHandler::Invoke(Action::Bind<&Counter::Hit>(bound), 0.5f, false, false);
    DelayedCallHandler::Invoke(Action::Bind<&Counter::Hit>(kept), 0.5f, false, true);
    ASSERT_NE(CoroutineHandler::SceneHost(), nullptr);
    h.Step();
    scenes.LoadScene("two");
    // The scene change is complete after this step, and the old scene's host has gone with it.
    h.Step();
    EXPECT_EQ(CoroutineHandler::SceneHost(), nullptr);
    // Longer than both delays, so the bound call would have run by now if it were still pending.
    h.StepSeconds(1.0f);
    EXPECT_EQ(bound.hits, 0);
    EXPECT_EQ(kept.hits, 1);
    // The next scene-bound call makes a new host in the new scene.
    DelayedCallHandler::Invoke(Action::Bind<&Counter::Hit>(bound), 0.2f);
    h.StepSeconds(0.3f);
    EXPECT_EQ(bound.hits, 1);
}

TEST(DelayedCallTest, ThrowingCallbackIsLoggedAndRepeatsGoOn) {
    FrameworkHarness h;
    int calls = 0;
    // In 0.35 s a period of 0.1 s allows three calls. All three happen although each one throws,
    // so an exception is logged and does not end the repetition.
    DelayedCallHandler::InvokeRepeating(Action::From([&] {
                                            ++calls;
                                            throw std::runtime_error("cb");
                                        }),
                                        0.1f);
    h.StepSeconds(0.35f);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(h.Logs().Contains("CoroutineHandler runtime_error - cb", Engine::LogLevel::Exception));
}

// Stop reaches only routines on the handler's own hosts (the agent and the per-scene host);
// a routine another component hosts runs on.
TEST(CoroutineHandlerTest, StopLeavesRoutinesOfOtherComponentsAlone) {
    // Adds nothing to the base component; it only gives the third routine a host that the handler
    // does not own.
    struct Host final : Engine::Component {};
    FrameworkHarness h;
    Counter agent, scene, other;
    // The first flag chooses the host: false is the persistent agent, true is the per-scene host.
    const auto onAgent = CoroutineHandler::Start(Brenk::WaitInstruction::Scaled(0.1f), Action::Bind<&Counter::Hit>(agent),
                                                 false, true);
    const auto onScene = CoroutineHandler::Start(Brenk::WaitInstruction::Scaled(0.1f), Action::Bind<&Counter::Hit>(scene),
                                                 true, true);
    auto& host = h.GetWorld().CreateObject("host").AddComponent<Host>();
    const auto onOther = host.StartRoutine(CoroutineHandler::InstructionCallback(
        Brenk::WaitInstruction::Scaled(0.1f), Action::Bind<&Counter::Hit>(other), true));
    h.StepSeconds(0.15f);
    // One hit each after 0.15 s, which shows that all three routines run before any is stopped.
    ASSERT_EQ(agent.hits + scene.hits + other.hits, 3);

    CoroutineHandler::Stop(onAgent);
    CoroutineHandler::Stop(onScene);
    CoroutineHandler::Stop(onOther);
    h.StepSeconds(0.3f);
    EXPECT_EQ(agent.hits, 1);
    EXPECT_EQ(scene.hits, 1);
    // By 0.45 s a fourth hit is possible, but frame rounding can delay it, so only three are
    // required.
    EXPECT_GE(other.hits, 3);
    EXPECT_TRUE(h.GetWorld().Routines().IsRunning(onOther));
}

TEST(CoroutineHandlerTest, StopOfAnInvalidOrFinishedHandleIsHarmless) {
    FrameworkHarness h;
    CoroutineHandler::Stop(Engine::RoutineHandle{});
    Counter c;
    const auto handle = DelayedCallHandler::DelayedCallScaled(Action::Bind<&Counter::Hit>(c), 0.05f);
    h.StepSeconds(0.1f);
    // The call ran at 0.05 s and its routine has ended, so the handle is stale here and stopping
    // it must change nothing.
    CoroutineHandler::Stop(handle);
    EXPECT_EQ(c.hits, 1);
}

}  // namespace
