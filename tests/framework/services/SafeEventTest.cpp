/*
 * Checks an event that holds each handler once, calls handlers in the order they were added, and
 * logs and drops one that throws so that the rest still run. Handlers are delegates, matched by
 * instance and function or by a shared lambda. A pass tolerates changes made by its own handlers,
 * and InvokeAndClear empties the list while keeping what is added during the call. The last test
 * covers the text built for a logged exception.
 */
#include "framework/services/SafeEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "framework/services/CatchedException.h"

namespace {

using Brenk::Delegate;
using Brenk::SafeEvent;

// Writes its name to a vector shared by the recorders of a test, so the order of calls across
// instances can be compared. The vector is not owned and must outlive the recorder, and the
// recorder must outlive any event that calls it.
struct Recorder {
    std::vector<std::string>* calls;
    std::string name;
    void Hit(int) { calls->push_back(name); }
    void Throw(int) {
        calls->push_back(name);
        throw std::runtime_error("boom " + name);
    }
};

TEST(SafeEventTest, HandlerIsAddedOnceAndRemovedByIdentity) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"};
    SafeEvent<int> event;
    EXPECT_FALSE(event);
    EXPECT_TRUE(event.Add(Delegate<int>::Bind<&Recorder::Hit>(a)));
    EXPECT_FALSE(event.Add(Delegate<int>::Bind<&Recorder::Hit>(a)));  // same instance and function
    EXPECT_TRUE(event.Add(Delegate<int>::Bind<&Recorder::Hit>(b)));   // another instance
    EXPECT_FALSE(event.Add(Delegate<int>{}));                         // null handler
    auto lambda = Delegate<int>::From([&](int) { calls.push_back("lambda"); });
    event += lambda;
    event += lambda;  // a copy of the same lambda delegate
    event += Delegate<int>::From([&](int) { calls.push_back("other lambda"); });
    // Seven adds leave four handlers: the repeated member, the null delegate and the copied lambda
    // are refused, while a separately made lambda has its own identity.
    EXPECT_EQ(event.Count(), 4u);

    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "lambda", "other lambda"}));

    // Same function but another instance, so there is nothing to remove and the handler of a
    // stays.
    Recorder stranger{&calls, "x"};
    EXPECT_FALSE(event.Remove(Delegate<int>::Bind<&Recorder::Hit>(stranger)));
    EXPECT_TRUE(event.Remove(lambda));
    // Removes by instance, whatever the function, so b goes without its delegate being named.
    event.RemoveAll(&b);
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "other lambda"}));
}

TEST(SafeEventTest, ThrowingHandlerIsLoggedAndRemovedWhileOthersRun) {
    // The harness catches the log lines that the throw produces.
    Engine::Testing::Harness h;
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"};
    SafeEvent<int> event;
    event += Delegate<int>::Bind<&Recorder::Hit>(a);
    event += Delegate<int>::Bind<&Recorder::Throw>(b);
    event += Delegate<int>::Bind<&Recorder::Hit>(c);

    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(h.Logs().Contains("SafeEvent runtime_error - boom b", Engine::LogLevel::Exception));
    EXPECT_EQ(event.Count(), 2u);

    calls.clear();
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

// Changes made by a handler while the list runs, one row per kind of change.
TEST(SafeEventTest, ChangesDuringInvokeFollowTheDocumentedRules) {
    struct Case {
        const char* what;
        std::vector<std::string> firstPass;
        std::vector<std::string> secondPass;
    };
    // An added handler waits for the next pass. A removed one that has not run yet is skipped,
    // while one that has already run only goes missing in the next pass. Clearing stops the
    // current pass, so c is not reached.
    const Case cases[] = {
        {"add", {"a", "b", "c"}, {"a", "b", "c", "new"}},
        {"remove self", {"a", "b", "c"}, {"a", "c"}},
        {"remove later", {"a", "b"}, {"a", "b"}},
        {"remove earlier", {"a", "b", "c"}, {"b", "c"}},
        {"clear", {"a", "b"}, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        std::vector<std::string> calls;
        SafeEvent<> event;
        const std::string what = tc.what;
        auto a = Brenk::Action::From([&] { calls.push_back("a"); });
        auto c = Brenk::Action::From([&] { calls.push_back("c"); });
        auto added = Brenk::Action::From([&] { calls.push_back("new"); });
        // Declared before it is assigned because the lambda refers to b itself in order to remove
        // it.
        Brenk::Action b;
        b = Brenk::Action::From([&] {
            calls.push_back("b");
            if (what == "add") event += added;
            if (what == "remove self") event -= b;
            if (what == "remove later") event -= c;
            if (what == "remove earlier") event -= a;
            if (what == "clear") event.Clear();
        });
        event += a;
        event += b;
        event += c;
        event.Invoke();
        EXPECT_EQ(calls, tc.firstPass);
        calls.clear();
        // The handler makes its change again in this pass. In the "add" row the handler is already
        // present, so "new" is called once and not twice; removing an absent handler does nothing.
        event.Invoke();
        EXPECT_EQ(calls, tc.secondPass);
    }
}

TEST(SafeEventTest, InvokeAndClearKeepsOnlyHandlersAddedDuringTheCall) {
    int calls = 0;
    int others = 0;
    SafeEvent<> event;
    Brenk::Action resubscribe;
    resubscribe = Brenk::Action::From([&] {
        ++calls;
        event += resubscribe;
    });
    event += resubscribe;
    event += Brenk::Action::From([&] { ++others; });

    // The handler adds itself again while it is being called. That add is not refused as a
    // duplicate and survives the clearing, so one handler is left, and the next call runs it
    // without the other.
    event.InvokeAndClear();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(others, 1);
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_TRUE(event.Contains(resubscribe));

    event.InvokeAndClear();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(others, 1);
}

TEST(SafeEventTest, InvokeAndClearLogsAThrowAndStillCallsTheRest) {
    Engine::Testing::Harness h;
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"};
    SafeEvent<int> event;
    event += Delegate<int>::Bind<&Recorder::Throw>(a);
    event += Delegate<int>::Bind<&Recorder::Hit>(b);
    event.InvokeAndClear(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(h.Logs().Contains("SafeEvent runtime_error - boom a", Engine::LogLevel::Exception));
    // Both are gone: the thrower and the one that ran normally.
    EXPECT_EQ(event.Count(), 0u);
}

namespace custom {
// Nested in namespaces so that the message test can show they are cut from the type name, leaving
// "E".
struct E : std::exception {
    const char* what() const noexcept override { return "m"; }
};
}  // namespace custom

TEST(CatchedExceptionTest, MessageAndTraceForm) {
    const Brenk::CatchedException c("SafeEvent", custom::E{});
    EXPECT_EQ(c.Message(), "SafeEvent E - m");
    // This exception brings no trace, so only the closing mark is left.
    EXPECT_EQ(c.StackTrace(), "\n^^^");
    // The bracketed location is cut from the first line, the second is kept as it is, and the
    // closing mark goes on a line of its own.
    EXPECT_EQ(Brenk::CatchedException::CleanTrace("at A (at <00000000000000000000000000000000>:0)\nat B"),
              "at A\nat B\n^^^");
}

}  // namespace
