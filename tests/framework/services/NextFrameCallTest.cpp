/*
 * Checks a queue of actions that run on the next frame and are then forgotten. Add, AddOneTimeCall
 * and SavePrefs put work in the queue, and Step lets an agent component run it; work queued during
 * that run waits for the following frame. The main thread must cause the agent to be made, after
 * which other threads may add as well.
 */
#include "framework/services/NextFrameCall.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "FrameworkTestSupport.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"

namespace {

using Brenk::Action;
using Brenk::NextFrameCall;
using FrameworkTest::FrameworkHarness;

struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
};

TEST(NextFrameCallTest, AddRunsEachTimeAndOneTimeCallRunsOnce) {
    FrameworkHarness h;
    Counter plain, once;
    NextFrameCall::Add(Action::Bind<&Counter::Hit>(plain));
    NextFrameCall::Add(Action::Bind<&Counter::Hit>(plain));
    // Add keeps duplicates, so plain is hit twice, while a one-time call equal to one already
    // waiting is not queued again.
    NextFrameCall::AddOneTimeCall(Action::Bind<&Counter::Hit>(once));
    NextFrameCall::AddOneTimeCall(Action::Bind<&Counter::Hit>(once));
    EXPECT_TRUE(NextFrameCall::Contains(Action::Bind<&Counter::Hit>(once)));
    EXPECT_EQ(plain.hits, 0);  // nothing runs before the frame
    h.Step();
    EXPECT_EQ(plain.hits, 2);
    EXPECT_EQ(once.hits, 1);
    EXPECT_FALSE(NextFrameCall::Contains(Action::Bind<&Counter::Hit>(once)));
    h.Step();
    EXPECT_EQ(plain.hits, 2);
}

// A duplicate agent must not run the queue a second time in one frame: an action queued by
// another action waits for the next frame.
TEST(NextFrameCallTest, ADuplicateAgentDoesNotRunTheQueueAgain) {
    FrameworkHarness h;
    Counter first, second;
    NextFrameCall::Add(Action::Bind<&Counter::Hit>(first));
    h.Step();
    ASSERT_EQ(first.hits, 1);
    // The first Step has already made an agent, so this is a second one. If it also ran the queue,
    // the action added by the first run would be hit in the same frame.
    Brenk::ServiceContainer::Container().AddComponent<NextFrameCall>();
    NextFrameCall::Add(Action::From([&] { NextFrameCall::Add(Action::Bind<&Counter::Hit>(second)); }));
    h.Step();
    EXPECT_EQ(second.hits, 0);
    h.Step();
    EXPECT_EQ(second.hits, 1);
}

TEST(NextFrameCallTest, NullActionIsAnError) {
    FrameworkHarness h;
    NextFrameCall::Add(Action{});
    EXPECT_TRUE(h.Logs().Contains("NextFrameCall Add empty Action", Engine::LogLevel::Error));
}

TEST(NextFrameCallTest, SavePrefsFlushesOncePerFrame) {
    Engine::Testing::HarnessOptions options;
    options.filePreferences = true;
    FrameworkHarness h(options);
    auto& prefs = h.GetWorld().Prefs();
    prefs.SetInt("k", 1);
    // SavePrefs only asks for a flush, so the preferences stay dirty and no file appears until the
    // frame runs.
    for (int i = 0; i < 10; ++i) NextFrameCall::SavePrefs();
    EXPECT_TRUE(prefs.Dirty());
    EXPECT_FALSE(std::filesystem::exists(prefs.File()));
    h.Step();
    EXPECT_FALSE(prefs.Dirty());
    prefs.WaitForWriter();  // the write itself happens on the writer thread
    EXPECT_TRUE(std::filesystem::exists(prefs.File()));
}

TEST(NextFrameCallTest, ActionQueuedByAnActionRunsNextFrame) {
    FrameworkHarness h;
    std::vector<std::uint64_t> frames;
    const auto& time = h.GetWorld().GetTime();
    auto second = Action::From([&] { frames.push_back(time.frameCount); });
    NextFrameCall::Add(Action::From([&] {
        frames.push_back(time.frameCount);
        NextFrameCall::Add(second);
    }));
    // Three frames leave one to spare, which shows that neither action runs a second time.
    h.Step(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST(NextFrameCallTest, ThrowingActionIsLoggedAndTheRestRun) {
    FrameworkHarness h;
    Counter after;
    // The throw must stay inside the queue's run: it is logged, and the action behind it still
    // gets its turn.
    NextFrameCall::Add(Action::From([] { throw std::runtime_error("bad"); }));
    NextFrameCall::Add(Action::Bind<&Counter::Hit>(after));
    h.Step();
    EXPECT_EQ(after.hits, 1);
    EXPECT_TRUE(h.Logs().Contains("NextFramecall runtime_error - bad", Engine::LogLevel::Exception));
}

TEST(NextFrameCallTest, WorkerThreadsQueueSafelyOnceTheAgentExists) {
    FrameworkHarness h;
    NextFrameCall::Add(Action::From([] {}));  // the main thread makes the agent
    h.Step();
    std::atomic<int> hits{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            // Four workers with 250 actions each make the 1000 hits expected below. The frame cap
            // in the loop ends the test with a failure, not a hang, if an action gets lost.
            for (int i = 0; i < 250; ++i) NextFrameCall::Add(Action::From([&] { ++hits; }));
        });
    // Frames run while the workers add.
    while (hits.load() < 1000 && h.GetWorld().GetTime().frameCount < 10000) h.Step();
    for (auto& w : workers) w.join();
    // No worker can add after the joins, so this frame picks up whatever is still queued.
    h.Step();
    EXPECT_EQ(hits.load(), 1000);
}

TEST(NextFrameCallTest, WorkerAddBeforeTheAgentLogsAndRunsOnceTheMainThreadMadeIt) {
    FrameworkHarness h;
    Brenk::StaticState::World();  // the main thread binds the World
    int hits = 0;
    std::thread worker([&] { NextFrameCall::Add(Action::From([&] { ++hits; })); });
    // The join comes before the log is read, so the worker's failed attempt to make the agent has
    // surely been written. Its action stays queued all the same.
    worker.join();
    EXPECT_TRUE(h.Logs().Contains("NextFrameCall logic_error", Engine::LogLevel::Exception));
    h.Step();
    EXPECT_EQ(hits, 0);  // no agent yet
    // This add from the main thread makes the agent, which then also runs the action the worker
    // left behind.
    NextFrameCall::Add(Action::From([] {}));
    h.Step();
    EXPECT_EQ(hits, 1);
}

}  // namespace
