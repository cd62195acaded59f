// Counts heap allocations of a dispatch on each face of the multicast core. Lives
// in its own executable because it counts every allocation of the program.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Event.h"
#include "engine/inject/Signal.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/Harness.h"
#include "framework/services/SafeEvent.h"

namespace {

struct Counter : Engine::Component {
    long sum = 0;
    void Add(int v) { sum += v; }
};

// Ten listeners of every kind a face takes: component members (life-checked),
// lambdas, and scoped lambdas.
TEST(MulticastAllocation, DispatchToTenListenersAllocatesNothingOnEveryFace) {
    Engine::Testing::Harness h;
    std::vector<Counter*> counters;
    for (int i = 0; i < 4; ++i) counters.push_back(&h.GetWorld().CreateObject("c").AddComponent<Counter>());
    long lambdas = 0;
    auto lambda = [&lambdas](int v) { lambdas += v; };

    Engine::Event<int> event;
    Engine::Inject::Signal<int> signal;
    Brenk::SafeEvent<int> safe;
    std::vector<Engine::ScopedConnection> scoped;
    for (Counter* c : counters) {
        event.Connect(c, &Counter::Add);
        signal.AddListener(c, &Counter::Add);
        safe.Add(Brenk::Delegate<int>::Bind<&Counter::Add>(*c));
    }
    for (int i = 0; i < 3; ++i) {
        event.Connect(lambda);
        signal.AddListener(lambda);
        safe.Add(Brenk::Delegate<int>::From(lambda));
        scoped.push_back(event.ConnectScoped(lambda));
        scoped.push_back(signal.AddScoped(lambda));
        scoped.push_back(safe.AddScoped(Brenk::Delegate<int>::From(lambda)));
    }
    ASSERT_EQ(event.Count(), 10u);
    ASSERT_EQ(signal.ListenerCount(), 10u);
    ASSERT_EQ(safe.Count(), 10u);

    const long before = Engine::Testing::AllocationCount();
    for (int i = 1; i <= 100; ++i) {
        event.Invoke(i);
        signal.Dispatch(i);
        safe.Invoke(i);
    }
    EXPECT_EQ(Engine::Testing::AllocationCount() - before, 0);
    EXPECT_EQ(counters[0]->sum, 3 * 5050);
    EXPECT_EQ(lambdas, 3 * 6 * 5050);
}

}  // namespace
