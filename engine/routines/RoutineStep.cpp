/*
 * Resumes a suspended routine once with a sink set in its promise, then turns what the sink and
 * the handle show into a result, with an error outranking completion.
 */
#include "engine/routines/RoutineStep.h"

namespace Engine {

StepResult StepRoutine(Routine::Handle routine, RoutineYield& yield) {
    yield = RoutineYield{};
    if (!routine || routine.done()) return StepResult::Finished;
    auto& p = routine.promise();
    p.stepSink = &yield;
    routine.resume();
    p.stepSink = nullptr;
    if (yield.error) return StepResult::Failed;
    if (routine.done()) return StepResult::Finished;
    return yield.nested ? StepResult::Nested : StepResult::Waiting;
}

}  // namespace Engine
