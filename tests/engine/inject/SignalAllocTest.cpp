// Counts heap allocations of signal dispatch. Lives in its own executable
// because it counts every allocation of the program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/inject/Signal.h"
#include "engine/testing/AllocationCounter.h"

namespace {
struct Counter {
    long sum = 0;
    void Add(int a, float b) { sum += a + static_cast<long>(b); }
};
}  // namespace

TEST(SignalAllocation, DispatchToTenListenersAllocatesNothing) {
    Engine::Inject::Signal<int, float> signal;
    std::vector<Counter> counters(6);
    for (Counter& c : counters) signal.AddListener(&c, &Counter::Add);
    long lambdaSum = 0;
    for (int i = 0; i < 3; ++i) signal.AddListener([&lambdaSum](int a, float) { lambdaSum += a; });
    signal.AddOnce([&lambdaSum](int, float) { lambdaSum += 1000; });  // leaves after the warm-up
    ASSERT_EQ(signal.ListenerCount(), 10u);
    signal.Dispatch(1, 1.0f);  // warm up: the one-time listener goes

    const long before = Engine::Testing::AllocationCount();
    for (int i = 0; i < 1000; ++i) signal.Dispatch(i, 2.0f);
    const long after = Engine::Testing::AllocationCount();
    EXPECT_EQ(after - before, 0);
    EXPECT_GT(counters[0].sum, 0);
    EXPECT_GT(lambdaSum, 1000);
}

TEST(SignalAllocation, DispatchingAStringPayloadCopiesNothing) {
    Engine::Inject::Signal<std::string> signal;
    std::size_t total = 0;
    for (int i = 0; i < 10; ++i) signal.AddListener([&total](const std::string& s) { total += s.size(); });
    const std::string text(200, 'x');  // longer than any small-string buffer
    const long before = Engine::Testing::AllocationCount();
    for (int i = 0; i < 100; ++i) signal.Dispatch(text);
    EXPECT_EQ(Engine::Testing::AllocationCount() - before, 0);
    EXPECT_EQ(total, 200u * 10u * 100u);
}
