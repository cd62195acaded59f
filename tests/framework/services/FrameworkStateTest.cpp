/*
 * Checks that framework state belongs to one world and ends with it. Static calls reach the state
 * of the running world, where a part is created when first asked for and then kept. Destroying the
 * world or calling ResetAll destroys the parts, which the tests follow through a journal written
 * by a part's destructor. The journal is therefore declared before any harness, so that it
 * outlives every part that writes to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/services/ApplicationEventAgent.h"
#include "framework/services/FrameworkState.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/ServiceContainer.h"
#include "framework/services/StaticState.h"
#include "tests/framework/services/FrameworkTestSupport.h"

namespace {

using Brenk::Action;
using Brenk::FrameworkState;
using Brenk::StaticState;
using FrameworkTest::FrameworkHarness;

// A part that notes its end in a journal the test keeps.
struct Noted {
    int value = 0;
    // Stays null until a test sets it, and a part without a journal ends silently.
    std::vector<std::string>* journal = nullptr;
    ~Noted() {
        if (journal != nullptr) journal->push_back("ended " + std::to_string(value));
    }
};

TEST(FrameworkState, TwoWorldsKeepTheirOwnAndEachEndsWithItsWorld) {
    std::vector<std::string> journal;
    FrameworkHarness first;
    Engine::World& w1 = first.GetWorld();
    // Asking creates the part and returns a reference to the stored object, so the values set
    // below remain in the state.
    Noted& noted = StaticState::Part<Noted>();
    noted.value = 1;
    noted.journal = &journal;
    Engine::GameObject& container1 = Brenk::ServiceContainer::Container();
    int ran = 0;
    // Kept in a variable so that the second world's queue can be asked about this very action.
    const Action queued = Action::From([&ran] { ++ran; });
    Brenk::NextFrameCall::Add(queued);
    int paused = 0;
    Brenk::ApplicationEventAgent::AddOnPause(Brenk::Delegate<bool>::From([&paused](bool) { ++paused; }));

    {
        // A second World is the running one now: it starts with nothing of the first.
        Engine::Testing::Harness second;
        EXPECT_EQ(StaticState::FindPart<Noted>(), nullptr);
        EXPECT_FALSE(Brenk::ServiceContainer::Exists());
        EXPECT_FALSE(Brenk::NextFrameCall::Contains(queued));
        Noted& other = StaticState::Part<Noted>();
        other.value = 2;
        other.journal = &journal;
        EXPECT_NE(&Brenk::ServiceContainer::Container(), &container1);
        // Stepping and pausing only the second world would run the queued action and the pause
        // handler if the two worlds shared them.
        second.Step(2);
        second.GetWorld().SendApplicationPause(true);
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(paused, 0);
        // The first World's state is untouched meanwhile.
        ASSERT_NE(FrameworkState::Find(w1), nullptr);
        // Looks the state up by world, so it reaches the first one even though the second is
        // running.
        EXPECT_EQ(FrameworkState::Find(w1)->FindPart<Noted>(), &noted);
    }
    // Only the second world has ended here; the first part is still alive and has written nothing.
    EXPECT_EQ(journal, std::vector<std::string>{"ended 2"});

    // The first World still runs what was queued and subscribed there.
    first.Step();
    w1.SendApplicationPause(true);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(FrameworkState::Find(w1)->FindPart<Noted>()->value, 1);
}

TEST(FrameworkState, EndsWithItsWorldAndResetAllEmptiesTheRunningOne) {
    std::vector<std::string> journal;
    {
        FrameworkHarness h;
        Noted& noted = StaticState::Part<Noted>();
        noted.value = 1;
        noted.journal = &journal;
        // Ends the parts at once while the world lives on, so the reference obtained above must
        // not be used after this call.
        StaticState::ResetAll();
        EXPECT_EQ(journal, std::vector<std::string>{"ended 1"});
        EXPECT_EQ(StaticState::FindPart<Noted>(), nullptr);
        Noted& again = StaticState::Part<Noted>();
        // A fresh part starts from its default of 0; the earlier value of 1 does not come back.
        EXPECT_EQ(again.value, 0);
        again.value = 3;
        again.journal = &journal;
    }
    // The first entry comes from the reset and the second from the end of the world, so each part
    // was destroyed exactly once.
    EXPECT_EQ(journal, (std::vector<std::string>{"ended 1", "ended 3"}));
    // Without a World there is no state: finding answers null, making throws.
    EXPECT_EQ(StaticState::Find(), nullptr);
    EXPECT_EQ(StaticState::FindPart<Noted>(), nullptr);
    EXPECT_THROW(StaticState::Part<Noted>(), std::logic_error);
}

}  // namespace
