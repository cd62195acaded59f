#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/base/Event.h"

using namespace Engine;

// A listener that throws ends that Invoke with the exception; the event stays usable:
// later listeners join, and removing works.
TEST(Event, StaysConsistentAfterAThrowingListener) {
    Event<int> event;
    int seen = 0;
    const auto thrower = event.Connect([](int) { throw std::runtime_error("listener"); });
    EXPECT_THROW(event.Invoke(1), std::runtime_error);
    event.Connect([&seen](int v) { seen += v; });
    event.Disconnect(thrower);
    EXPECT_EQ(event.Count(), 1u);
    event.Invoke(2);
    EXPECT_EQ(seen, 2);
}

TEST(Event, ChangesDuringInvokeFollowTheRules) {
    Event<int> e;
    std::vector<int> calls;
    Engine::ConnectionToken second = 0;
    e.Connect([&](int v) {
        calls.push_back(1);
        e.Disconnect(second);  // a later one: not called in this pass
        e.Connect([&](int) { calls.push_back(3); });  // waits for the next pass
        (void)v;
    });
    second = e.Connect([&](int) { calls.push_back(2); });
    e.Invoke(0);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    e.Invoke(0);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(Event, ListenerMayDestroyTheEventsOwner) {
    struct Owner {
        Event<> clicked;
    };
    auto owner = std::make_unique<Owner>();
    int later = 0;
    owner->clicked.Connect([&] { owner.reset(); });
    owner->clicked.Connect([&] { ++later; });
    owner->clicked.Invoke();  // must not touch the freed event
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(later, 0);
}
