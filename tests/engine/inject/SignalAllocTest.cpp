// Counts heap allocations of signal dispatch. Lives in its own executable
// because it replaces the global allocation functions.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/inject/Signal.h"

// The replacement pair below is matched (malloc/free); GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

    const long before = g_allocations.load();
    for (int i = 0; i < 1000; ++i) signal.Dispatch(i, 2.0f);
    const long after = g_allocations.load();
    EXPECT_EQ(after - before, 0);
    EXPECT_GT(counters[0].sum, 0);
    EXPECT_GT(lambdaSum, 1000);
}

TEST(SignalAllocation, DispatchingAStringPayloadCopiesNothing) {
    Engine::Inject::Signal<std::string> signal;
    std::size_t total = 0;
    for (int i = 0; i < 10; ++i) signal.AddListener([&total](const std::string& s) { total += s.size(); });
    const std::string text(200, 'x');  // longer than any small-string buffer
    const long before = g_allocations.load();
    for (int i = 0; i < 100; ++i) signal.Dispatch(text);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(total, 200u * 10u * 100u);
}
