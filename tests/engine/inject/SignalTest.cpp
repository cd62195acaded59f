/*
 * Pins down how a signal keeps, calls and drops its listeners. Small probes append their names to
 * a log, and comparing it after a dispatch checks both order and number of calls. A listener is
 * known by its object and method, by a free function's address, or, for a lambda, by the handle
 * returned when it was added. Later tests change the list in the middle of a pass, throw from a
 * listener, and destroy a listening component or the signal's owner.
 */
#include "engine/inject/Signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using Engine::Inject::ListenerHandle;
using Engine::Inject::Signal;

namespace {

using Log = std::vector<std::string>;

// The log must be set before a dispatch reaches the probe, as its methods use it unchecked.
struct Probe {
    Log* log = nullptr;
    std::string name;
    std::function<void()> action;  // runs after the probe logs its call

    // Logging comes first, so a probe whose action removes itself or clears the signal still shows
    // up in that pass.
    void On() {
        log->push_back(name);
        if (action) action();
    }
    void Other() { log->push_back(name + ".other"); }
};

void FreeListener(int value);
// A free function has no object to count in, so the sum is global and its test resets it first.
int g_freeSum = 0;
void FreeListener(int value) { g_freeSum += value; }

}  // namespace

// ---- Identity

TEST(SignalIdentity, SameObjectAndMethodIsKeptOnce) {
    Log log;
    Probe a{&log, "a"};
    Probe b{&log, "b"};
    Signal<> s;
    const ListenerHandle first = s.AddListener(&a, &Probe::On);
    EXPECT_EQ(s.AddListener(&a, &Probe::On), first);  // the same pair: nothing added
    s.AddListener(&a, &Probe::Other);                   // another method of the same object
    s.AddListener(&b, &Probe::On);                      // the same method of another object
    s.Dispatch();
    EXPECT_EQ(log, (Log{"a", "a.other", "b"}));
}

TEST(SignalIdentity, RemovingAPairRemovesExactlyThatPair) {
    Log log;
    Probe a{&log, "a"};
    Probe b{&log, "b"};
    Signal<> s;
    s.AddListener(&a, &Probe::On);
    s.AddListener(&a, &Probe::Other);
    s.AddListener(&b, &Probe::On);
    s.RemoveListener(&a, &Probe::On);
    s.Dispatch();
    EXPECT_EQ(log, (Log{"a.other", "b"}));
    EXPECT_FALSE(s.HasListener(&a, &Probe::On));
    EXPECT_TRUE(s.HasListener(&a, &Probe::Other));

    log.clear();
    // Drops whatever the object still has on the signal, here its Other pair, without naming the
    // methods.
    s.RemoveListenersOf(&a);
    s.Dispatch();
    EXPECT_EQ(log, (Log{"b"}));
}

// Two adds of one lambda make two entries, because lambdas cannot be compared. Dispatch(1) gives 1
// + 1 = 2; with one entry removed, Dispatch(10) makes it 12.
TEST(SignalIdentity, LambdasAreAlwaysNewAndRemovedByHandle) {
    int calls = 0;
    Signal<int> s;
    auto fn = [&calls](int v) { calls += v; };
    const ListenerHandle h1 = s.AddListener(fn);
    const ListenerHandle h2 = s.AddListener(fn);
    EXPECT_NE(h1, h2);
    s.Dispatch(1);
    EXPECT_EQ(calls, 2);
    s.RemoveListener(h1);
    s.Dispatch(10);
    EXPECT_EQ(calls, 12);
    s.RemoveListener(ListenerHandle{0});  // no listener: nothing happens
    EXPECT_EQ(s.ListenerCount(), 1u);
}

TEST(SignalIdentity, FreeFunctionIsKeptOnceByAddress) {
    g_freeSum = 0;
    Signal<int> s;
    s.AddListener(&FreeListener);
    // The same address again adds nothing, so Dispatch(3) sums to 3 and not 6.
    s.AddListener(&FreeListener);
    s.Dispatch(3);
    EXPECT_EQ(g_freeSum, 3);
    s.RemoveListener(&FreeListener);
    s.Dispatch(3);
    EXPECT_EQ(g_freeSum, 3);
}

// ---- Payloads and one-time listeners

TEST(SignalPayload, DeliversUpToThreeValuesInOrder) {
    Signal<int, std::string, float> s;
    std::string seen;
    // std::to_string prints a float with six decimals, hence "0.500000" at the end of the expected
    // text.
    s.AddListener([&](int a, const std::string& b, float c) { seen = std::to_string(a) + b + std::to_string(c); });
    s.Dispatch(7, "x", 0.5f);
    EXPECT_EQ(seen, "7x0.500000");

    Signal<> empty;
    empty.Dispatch();  // no listeners: nothing happens
    EXPECT_EQ(empty.ListenerCount(), 0u);
}

TEST(SignalOnce, HearsExactlyOneDispatch) {
    Log log;
    Probe a{&log, "a"};
    Signal<> s;
    s.AddOnce(&a, &Probe::On);
    s.Dispatch();
    s.Dispatch();
    EXPECT_EQ(log, (Log{"a"}));
    EXPECT_EQ(s.ListenerCount(), 0u);
}

// The one-time entry has to be spent before its body runs; otherwise the inner dispatch would call
// it again and recurse without end.
TEST(SignalOnce, NestedDispatchFromInsideDoesNotCallItAgain) {
    int calls = 0;
    Signal<> s;
    s.AddOnce([&] {
        ++calls;
        s.Dispatch();
    });
    s.Dispatch();
    EXPECT_EQ(calls, 1);
}

TEST(SignalOnce, AddingAKeptListenerAgainAsOnceChangesNothing) {
    Log log;
    Probe a{&log, "a"};
    Signal<> s;
    s.AddListener(&a, &Probe::On);
    // The pair is already kept as a lasting listener. AddOnce neither adds a second entry nor
    // makes the first one-time, so both dispatches log "a".
    s.AddOnce(&a, &Probe::On);
    s.Dispatch();
    s.Dispatch();
    EXPECT_EQ(log, (Log{"a", "a"}));
}

// ---- Changes during a dispatch: B acts on its first call; listeners A, B, C in order.

namespace {

enum class Change { AddNew, RemoveSelf, RemoveLater, RemoveEarlier, Clear, ReAddRemoved };

// One row of the table: firstPass is the log of the dispatch in which B makes the change,
// secondPass that of the next one.
struct ChangeCase {
    Change change;
    Log firstPass;
    Log secondPass;
};

class SignalChangeDuringDispatch : public ::testing::TestWithParam<ChangeCase> {};

}  // namespace

TEST_P(SignalChangeDuringDispatch, FollowsTheTable) {
    const ChangeCase& c = GetParam();
    Log log;
    Signal<> s;
    Probe a{&log, "A"};
    Probe b{&log, "B"};
    Probe cc{&log, "C"};
    Probe d{&log, "D"};
    // Limits B to one change. Without it, ReAddRemoved would take C out again in the second pass
    // and log A, B instead of A, B, C.
    bool acted = false;
    b.action = [&] {
        if (acted) return;
        acted = true;
        switch (c.change) {
        case Change::AddNew: s.AddListener(&d, &Probe::On); break;
        case Change::RemoveSelf: s.RemoveListener(&b, &Probe::On); break;
        case Change::RemoveLater: s.RemoveListener(&cc, &Probe::On); break;
        case Change::RemoveEarlier: s.RemoveListener(&a, &Probe::On); break;
        case Change::Clear: s.RemoveAllListeners(); break;
        case Change::ReAddRemoved:
            s.RemoveListener(&cc, &Probe::On);
            s.AddListener(&cc, &Probe::On);
            break;
        }
    };
    s.AddListener(&a, &Probe::On);
    s.AddListener(&b, &Probe::On);
    s.AddListener(&cc, &Probe::On);

    s.Dispatch();
    EXPECT_EQ(log, c.firstPass);
    log.clear();
    s.Dispatch();
    EXPECT_EQ(log, c.secondPass);
}

// A listener added during a pass waits for the next one, and a removed one that has not had its
// turn is skipped. C, removed and added again, counts as new: it misses the first pass and is back
// in the second. Removing A after its turn does not make the pass skip C.
INSTANTIATE_TEST_SUITE_P(Table, SignalChangeDuringDispatch,
                         ::testing::Values(ChangeCase{Change::AddNew, {"A", "B", "C"}, {"A", "B", "C", "D"}},
                                           ChangeCase{Change::RemoveSelf, {"A", "B", "C"}, {"A", "C"}},
                                           ChangeCase{Change::RemoveLater, {"A", "B"}, {"A", "B"}},
                                           ChangeCase{Change::RemoveEarlier, {"A", "B", "C"}, {"B", "C"}},
                                           ChangeCase{Change::Clear, {"A", "B"}, {}},
                                           ChangeCase{Change::ReAddRemoved, {"A", "B"}, {"A", "B", "C"}}));

// The exception leaves Dispatch, so C is not reached in the first pass. The second pass logs A,
// the lambda returns early, then C and the newly joined D follow.
TEST(SignalFailure, AThrowingListenerEndsThePassAndLeavesTheSignalWhole) {
    Log log;
    Signal<> s;
    Probe a{&log, "A"};
    Probe c{&log, "C"};
    Probe d{&log, "D"};
    bool thrown = false;
    s.AddListener(&a, &Probe::On);
    s.AddListener([&] {
        if (thrown) return;
        thrown = true;
        s.AddListener(&d, &Probe::On);  // added in the failing pass: joins after it
        throw std::runtime_error("listener failed");
    });
    s.AddListener(&c, &Probe::On);
    EXPECT_THROW(s.Dispatch(), std::runtime_error);
    EXPECT_EQ(log, (Log{"A"}));
    log.clear();
    s.Dispatch();
    EXPECT_EQ(log, (Log{"A", "C", "D"}));
}

// ---- Listeners that are engine components

namespace {
// Deriving from Component is what lets the signal notice that the listener has been destroyed.
struct Listening : Engine::Component {
    int calls = 0;
    void On() { ++calls; }
};
}  // namespace

TEST(SignalComponents, ADestroyedComponentIsDroppedNotCalled) {
    Engine::Testing::Harness h;
    auto& object = h.GetWorld().CreateObject("listener");
    auto& listening = object.AddComponent<Listening>();
    Signal<> s;
    s.AddListener(&listening, &Listening::On);
    s.Dispatch();
    EXPECT_EQ(listening.calls, 1);

    // The listening reference dangles from here on, so the checks below ask the signal and the log
    // instead.
    h.GetWorld().DestroyImmediate(object);  // forgot to remove its listener
    s.Dispatch();                            // must not reach freed memory
    EXPECT_EQ(s.ListenerCount(), 0u);
    EXPECT_TRUE(h.Logs().Contains("destroyed without removing", Engine::LogLevel::Warning));
}

// A listener may destroy the object that owns the signal (a view's own signal, the view
// destroyed at once): the pass ends after that listener and nothing freed is touched,
// also from inside a nested dispatch.
TEST(SignalLifetime, AListenerMayDestroyTheSignalsOwner) {
    struct Owner {
        Signal<int> clicked;
    };
    // The plain run destroys the owner in the outer pass, the nested run in a pass started from
    // inside a listener.
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "nested" : "plain");
        auto owner = std::make_unique<Owner>();
        int later = 0;
        int depth = 0;
        owner->clicked.AddListener([&](int) {
            // In the nested run Dispatch(1) arrives with depth 0 and sends 2; that inner call sees
            // depth 1 and destroys the owner. Both passes then have to unwind without touching the
            // freed signal.
            if (nested && depth++ == 0) {
                owner->clicked.Dispatch(2);
                return;
            }
            // Frees the signal together with this running lambda, so nothing captured may be used
            // after it.
            owner.reset();
        });
        // Stands after the destroying listener, so a pass that went on would raise later above 0.
        owner->clicked.AddListener([&](int) { ++later; });
        owner->clicked.Dispatch(1);
        EXPECT_EQ(owner, nullptr);
        EXPECT_EQ(later, 0);
    }
}
