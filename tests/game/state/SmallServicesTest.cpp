/*
 * Checks four small services one by one: a pause counter that drives the world's time scale, a
 * memory of the last closed screen, conversion between Unix stamps and dates, and a queue that
 * runs actions handed over from other threads. The pause and dispatcher tests build a headless
 * Harness because they need a world whose time, frames or scenes they can drive. Dispatch only
 * queues an action and a harness step runs it, so the tests of queued actions step before they
 * look at results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "game/state/MainThreadEventDispatcher.h"
#include "game/state/PauseService.h"
#include "game/state/ScreenSequenceService.h"
#include "game/state/TimeStamp.h"

using namespace QuenbyKids::Molari::Core::Services;

TEST(PauseService, NestedCountDrivesTimeScale) {
    Engine::Testing::Harness h;
    const Engine::Time& time = h.GetWorld().GetTime();
    PauseService pause(h.GetWorld());
    pause.Pause();
    pause.Pause();
    EXPECT_EQ(time.timeScale, 0.0f);
    pause.Unpause();
    EXPECT_EQ(time.timeScale, 0.0f);
    pause.Unpause();
    EXPECT_EQ(time.timeScale, 1.0f);
    pause.Unpause();  // without a matching pause
    // The count stops at 0 instead of reaching -1; otherwise the next Pause would only bring it
    // back to 0 and time would keep running.
    EXPECT_EQ(pause.Count(), 0);
    EXPECT_EQ(time.timeScale, 1.0f);
    pause.Pause();
    pause.Pause();
    pause.Reset();
    EXPECT_EQ(pause.Count(), 0);
    EXPECT_EQ(time.timeScale, 1.0f);
}

TEST(ScreenSequence, RemembersNonEmptyNames) {
    ScreenSequenceService s;
    EXPECT_EQ(s.PreviousScreenName(), "");
    s.OnCloseCurrentScreen("settings");
    // An empty name must not overwrite the remembered one.
    s.OnCloseCurrentScreen("");
    EXPECT_EQ(s.PreviousScreenName(), "settings");
    s.OnCloseCurrentScreen("album");
    EXPECT_EQ(s.PreviousScreenName(), "album");
}

TEST(TimeStamp, WholeSecondsFromTheEpoch) {
    // The fraction is lost on the round trip: 1.7 comes back as 1.0.
    EXPECT_EQ(TimeStamp::ConvertToUnixTimestamp(TimeStamp::ConvertFromUnixTimestamp(1.7)), 1.0);
    EXPECT_EQ(TimeStamp::ConvertFromUnixTimestamp(0).time_since_epoch().count(), 0);
    EXPECT_EQ(TimeStamp::ConvertToUnixTimestamp(TimeStamp::ConvertFromUnixTimestamp(1767225600.0)), 1767225600.0);
}

// Stamps come from stored data: ones beyond what a date holds saturate at its ends
// (a stamp that is no number at all is the epoch) instead of wrapping round.
TEST(TimeStamp, StampsBeyondTheDateRangeSaturate) {
    const auto epoch = TimeStamp::ConvertFromUnixTimestamp(0);
    const auto now = TimeStamp::ConvertFromUnixTimestamp(1767225600.0);
    EXPECT_GT(TimeStamp::ConvertFromUnixTimestamp(1e300), now);
    EXPECT_GT(TimeStamp::ConvertFromUnixTimestamp(std::numeric_limits<double>::infinity()), now);
    EXPECT_LT(TimeStamp::ConvertFromUnixTimestamp(-1e300), epoch);
    EXPECT_EQ(TimeStamp::ConvertFromUnixTimestamp(std::numeric_limits<double>::quiet_NaN()), epoch);
    EXPECT_GT(TimeStamp::ConvertToUnixTimestamp(TimeStamp::ConvertFromUnixTimestamp(1e300)), 1e12);
}

TEST(MainThreadEventDispatcher, ManyProducersNothingLostThrowingActionLogged) {
    Engine::Testing::Harness h;
    auto& d = h.GetWorld().CreateObject("Dispatcher").AddComponent<MainThreadEventDispatcher>();
    std::atomic<int> ran{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < 8; ++t) {
        producers.emplace_back([&] {
            for (int i = 0; i < 500; ++i) d.Dispatch([&] { ++ran; });
        });
    }
    for (int f = 0; f < 5; ++f) h.Step();  // passes run while producers are busy
    // Once joined, the producers have queued all 8 * 500 = 4000 actions, so one further pass has
    // to drain whatever the five earlier ones left.
    for (auto& p : producers) p.join();
    h.Step();
    EXPECT_EQ(ran.load(), 4000);

    std::vector<int> order;
    d.Dispatch([&] { order.push_back(1); });
    // The throw sits between two other actions to show that a failing one neither stops the pass
    // nor escapes from Step.
    d.Dispatch([&] {
        order.push_back(2);
        throw std::runtime_error("action failed");
    });
    d.Dispatch([&] {
        order.push_back(3);
        d.Dispatch([&] { order.push_back(4); });  // queued during the pass: runs in the next
    });
    h.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(h.Logs().Contains("action failed", Engine::LogLevel::Error));
    h.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(MainThreadEventDispatcher, StaysAcrossSceneLoads) {
    Engine::Testing::Harness h;
    Engine::World& w = h.GetWorld();
    w.Scenes().RegisterScene("next", [](Engine::World&, Engine::Scene&) {});
    auto& d = w.CreateObject("Dispatcher").AddComponent<MainThreadEventDispatcher>();
    // The handle can be asked whether the component still lives without touching d, which would
    // dangle if the load destroyed it.
    auto ref = d.SelfRef<MainThreadEventDispatcher>();
    w.Scenes().LoadScene("next");
    EXPECT_TRUE(ref.Alive());
}
