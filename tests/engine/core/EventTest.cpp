#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Event.h"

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
