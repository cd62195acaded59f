/*
 * Each Advance steps the top handle once, pushing the routine it asks for or popping it when it
 * finishes or fails. Ended also comes back from an empty stack, so a caller checks Empty() to
 * learn whether routines remain below.
 */
#include "framework/scenes/RoutineStack.h"

#include "framework/services/Utils.h"

namespace Brenk {

RoutineStack::RoutineStack(Engine::Routine root, std::size_t capacity) : root_(std::move(root)) {
    stack_.reserve(capacity);
    if (!root_.Empty()) stack_.push_back(root_.Peek());
}

RoutineStack::Step RoutineStack::Advance(const std::string& error_prefix) {
    if (stack_.empty()) return Step::Ended;
    switch (Engine::StepRoutine(stack_.back(), yield_)) {
        case Engine::StepResult::Nested:
            stack_.push_back(yield_.nested);
            return Step::WentOn;
        case Engine::StepResult::Waiting: return Step::Waiting;
        case Engine::StepResult::Failed:
            ++failures_;
            try {
                std::rethrow_exception(yield_.error);
            } catch (...) {
                Utils::LogCurrentException(error_prefix);
            }
            // yield_ is reused by later steps and exposed through Wait(), so the handled exception
            // is released here.
            yield_.error = nullptr;
            break;
        case Engine::StepResult::Finished: break;
    }
    stack_.pop_back();
    return Step::Ended;
}

}  // namespace Brenk
