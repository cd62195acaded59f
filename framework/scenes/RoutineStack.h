#pragma once
// Runs a routine and the routines it awaits as a stack stepped by hand, so a
// chain of nested routines costs no frames of its own and an exception ends
// only the routine that threw (logged with the owner's prefix and counted);
// the one below it goes on. The owner replays each real wait (Wait()) in its
// own routine. Owns the root routine; nested ones belong to their parents.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/routines/RoutineStep.h"

namespace Brenk {

class RoutineStack {
public:
    enum class Step : std::uint8_t {
        Waiting,  // the top routine waits: replay Wait(), then advance again
        WentOn,   // a nested routine was pushed
        Ended,    // the top routine finished or threw and was popped
    };

    // An empty routine gives an empty stack.
    explicit RoutineStack(Engine::Routine root, std::size_t capacity = 5);

    bool Empty() const { return stack_.empty(); }
    Step Advance(const std::string& error_prefix);
    const Engine::RoutineYield& Wait() const { return yield_; }
    int Failures() const { return failures_; }

private:
    Engine::Routine root_;
    std::vector<Engine::Routine::Handle> stack_;
    Engine::RoutineYield yield_;
    int failures_ = 0;
};

}  // namespace Brenk
