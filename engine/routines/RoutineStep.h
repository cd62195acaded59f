#pragma once
// Stepping a routine by hand: one resumption outside any runner, reporting
// what the routine did instead of parking it. A nested routine it awaits is
// handed back (not run), so the stepper may run it itself; the parent resumes
// after the child when the stepper steps the parent again. An exception ends
// only the stepped routine and is handed back. A wait it yields can be
// replayed by the stepper's own routine (ReplayWait), so the stepper waits
// exactly as the stepped routine asked.
//
//   RoutineYield y;
//   switch (StepRoutine(routine.Peek(), y)) { ... }
//   co_await ReplayWait{y};   // inside the stepper's routine

#include <cstdint>
#include <exception>

#include "engine/routines/Routine.h"

namespace Engine {

// What one step yielded. Filled by the routine machinery.
struct RoutineYield {
    WaitKind kind = WaitKind::None;
    double amount = 0.0;
    bool (*check)(const void*) = nullptr;
    const void* context = nullptr;
    RoutineHandle target;
    // The routine awaited as nested (kind Routine, target invalid); owned by the parent's frame.
    Routine::Handle nested;
    std::exception_ptr error;
};

enum class StepResult : std::uint8_t {
    Waiting,   // parked on a wait: replay it, step again when it is over
    Nested,    // awaits `nested`: step that until it finishes, then this again
    Finished,  // ran to its end (also for an empty or finished handle)
    Failed,    // ended by the exception in `error`
};

// Resumes `routine` once. Never throws; nothing is allocated.
StepResult StepRoutine(Routine::Handle routine, RoutineYield& yield);

// Parks the awaiting routine on the wait a stepped routine yielded. The
// stepped routine must stay suspended on it meanwhile (its predicate lives there).
struct ReplayWait {
    const RoutineYield& yield;
    bool await_ready() const noexcept { return yield.kind == WaitKind::None; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineDetail::Park(h, yield.kind, yield.amount, yield.check, yield.context, yield.target);
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
