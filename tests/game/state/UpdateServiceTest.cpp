#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "game/state/UpdateService.h"

using namespace Quenby::Core;
using Quenby::Core::Services::UpdateService;

namespace {

struct Probe : IUpdateable {
    Probe(int id, std::vector<int>& order) : id(id), order(order) {}
    void OnUpdate() override {
        order.push_back(id);
        if (onUpdate) onUpdate();
    }
    int id;
    std::vector<int>& order;
    std::function<void()> onUpdate;
};

}  // namespace

TEST(UpdateService, PriorityOrderJoinsAndLeavesAtTheNextPass) {
    std::vector<int> order;
    Probe a(10, order), b(-5, order), c(0, order);
    UpdateService s;
    s.Subscribe(&a, 10);
    s.Subscribe(&b, -5);
    s.Subscribe(&c, 0);
    s.Update();
    EXPECT_EQ(order, (std::vector<int>{-5, 0, 10}));

    // Changes made inside a pass wait for the next one.
    order.clear();
    Probe late(99, order);
    b.onUpdate = [&] {
        s.Unsubscribe(&c);
        s.Subscribe(&late, 1);
    };
    s.Update();
    EXPECT_EQ(order, (std::vector<int>{-5, 0, 10}));
    b.onUpdate = nullptr;
    order.clear();
    s.Update();
    EXPECT_EQ(order, (std::vector<int>{-5, 99, 10}));
}

TEST(UpdateService, SubscribeAndUnsubscribeInOneFrameStaysSubscribed) {
    std::vector<int> order;
    Probe a(1, order);
    UpdateService s;
    s.Subscribe(&a, 0);
    s.Unsubscribe(&a);
    s.Update();
    EXPECT_EQ(order, (std::vector<int>{1}));
    s.Unsubscribe(&a);
    s.Update();
    EXPECT_EQ(order, (std::vector<int>{1}));
    s.Subscribe(&a, 0);
    s.Update();
    EXPECT_EQ(order, (std::vector<int>{1, 1}));
}

// Subscribing nothing is refused with a log line; the list keeps working.
TEST(UpdateService, SubscribingNothingIsRefused) {
    Engine::LogCapture logs;
    std::vector<int> order;
    Probe a(1, order);
    UpdateService updates;
    updates.Subscribe(nullptr, 0);
    updates.Subscribe(&a, 1);
    updates.Update();
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_TRUE(logs.Contains("nothing to update", Engine::LogLevel::Error));
}
