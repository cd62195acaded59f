#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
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

// An updateable destroyed without unsubscribing is dropped, never called, whether it was
// already in the list, still waiting to join, or destroyed by an earlier updateable's call.
TEST(UpdateService, ADestroyedUpdateableIsDroppedNotCalled) {
    Engine::LogCapture logs;
    std::vector<int> order;
    Probe keeper(0, order);
    auto listed = std::make_unique<Probe>(1, order);
    auto pending = std::make_unique<Probe>(2, order);
    auto later = std::make_unique<Probe>(3, order);
    UpdateService s;
    s.Subscribe(&keeper, 0);
    s.Subscribe(listed.get(), 1);
    s.Subscribe(later.get(), 3);
    s.Update();
    order.clear();

    s.Subscribe(pending.get(), 2);
    listed.reset();
    pending.reset();
    keeper.onUpdate = [&] { later.reset(); };
    s.Update();
    EXPECT_EQ(order, (std::vector<int>{0}));
    std::size_t warnings = 0;
    for (const auto& line : logs.Lines()) warnings += line.text.find("destroyed without unsubscribing") != std::string::npos;
    EXPECT_EQ(warnings, 3u);

    keeper.onUpdate = nullptr;
    s.Update();
    EXPECT_EQ(order, (std::vector<int>{0, 0}));
}

// Unsubscribing from the destructor is the orderly way out: the removal still finds the
// entry after the object is gone, and nothing is warned about.
TEST(UpdateService, UnsubscribingFromTheDestructorLeavesQuietly) {
    struct SelfLeaving : Probe {
        SelfLeaving(int id, std::vector<int>& order, UpdateService& s) : Probe(id, order), service(s) {
            service.Subscribe(this, 0);
        }
        ~SelfLeaving() override { service.Unsubscribe(this); }
        UpdateService& service;
    };
    Engine::LogCapture logs;
    std::vector<int> order;
    UpdateService s;
    Probe stays(2, order);
    s.Subscribe(&stays, 2);
    auto leaving = std::make_unique<SelfLeaving>(1, order, s);
    s.Update();
    leaving.reset();
    s.Update();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
    EXPECT_FALSE(logs.Contains("destroyed without unsubscribing", Engine::LogLevel::Warning));
}
