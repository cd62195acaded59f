/*
 * Checks that a routine can be advanced by hand, one StepRoutine call at a time, and that each
 * call reports why it came back. The first test does so without a world or clock. The second runs
 * the same kind of loop inside a component's own routine, which passes each reported wait on to
 * the engine, so the stepped routines take simulated frame time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/routines/RoutineStep.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

struct Steps {
    std::vector<std::string> log;
    Routine Child() {
        log.push_back("child");
        co_await WaitSeconds{0.5f};
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent");
        co_await Child();
        log.push_back("after-child");
        co_await NextFrame{};
        throw std::runtime_error("broke");
    }
};

// Drives `routine` by hand with a two-deep stack, replaying each wait.
struct Driver : Component {
    // For Steps::Parent this fills with Nested, Waiting, Finished, Waiting, Failed: the parent
    // reaching its child, the child's wait and end, then the parent's wait and throw.
    std::vector<StepResult> results;
    // Taking the routine by value keeps it alive in this coroutine's frame, while the stack holds
    // only handles.
    Routine Drive(Routine routine) {
        std::vector<Routine::Handle> stack{routine.Peek()};
        RoutineYield y;
        while (!stack.empty()) {
            const StepResult r = StepRoutine(stack.back(), y);
            results.push_back(r);
            if (r == StepResult::Nested) stack.push_back(y.nested);
            else if (r == StepResult::Waiting) co_await ReplayWait{y};
            else stack.pop_back();
        }
    }
};

}  // namespace

TEST(RoutineStep, ReportsNestedWaitsEndAndFailureWithoutRunningTheChild) {
    Steps s;
    Routine parent = s.Parent();
    RoutineYield y;
    ASSERT_EQ(StepRoutine(parent.Peek(), y), StepResult::Nested);
    EXPECT_EQ(s.log, (std::vector<std::string>{"parent"}));
    const Routine::Handle child = y.nested;
    ASSERT_EQ(StepRoutine(child, y), StepResult::Waiting);
    EXPECT_EQ(y.kind, WaitKind::Seconds);
    EXPECT_FLOAT_EQ(static_cast<float>(y.amount), 0.5f);
    // No clock is involved, so a second step resumes the child although no half second has passed.
    EXPECT_EQ(StepRoutine(child, y), StepResult::Finished);
    EXPECT_EQ(StepRoutine(parent.Peek(), y), StepResult::Waiting);
    EXPECT_EQ(y.kind, WaitKind::NextFrame);
    EXPECT_EQ(StepRoutine(parent.Peek(), y), StepResult::Failed);
    EXPECT_TRUE(y.error);
    EXPECT_EQ(StepRoutine(parent.Peek(), y), StepResult::Finished);
    EXPECT_EQ(s.log, (std::vector<std::string>{"parent", "child", "child-end", "after-child"}));
}

TEST(RoutineStep, ReplayedWaitsTakeTheirOwnTime) {
    Testing::Harness h;
    auto& driver = h.GetWorld().CreateObject("d").AddComponent<Driver>();
    Steps s;
    const RoutineHandle handle = driver.StartRoutine(driver.Drive(s.Parent()));
    EXPECT_EQ(s.log, (std::vector<std::string>{"parent", "child"}));  // nested and first wait in one go
    h.StepSeconds(0.4f, 0.1f);
    EXPECT_EQ(s.log.size(), 2u);
    // The fifth 0.1 s step completes the 0.5 s wait; the child ends, is popped, and the parent
    // resumes in the same frame.
    h.StepSeconds(0.1f, 0.1f);
    EXPECT_EQ(s.log.back(), "after-child");
    h.Step();
    // The stepped routine's exception ended it alone; the driver ran on to its end.
    EXPECT_FALSE(h.GetWorld().Routines().IsRunning(handle));
    EXPECT_EQ(driver.results.back(), StepResult::Failed);
    EXPECT_FALSE(h.Logs().Contains("Routine ended by an exception", LogLevel::Error));
}
