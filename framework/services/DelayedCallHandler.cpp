/*
 * Turns each kind of delayed call into a wait instruction for CoroutineHandler, with
 * `undestroyable` negated into its scene-bound flag. Invoke and InvokeRepeating reject a null
 * callback at once, before anything is scheduled, and Invoke hands very short delays to
 * NextFrameCall without starting a routine.
 */
#include "framework/services/DelayedCallHandler.h"

#include "engine/core/World.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/NextFrameCall.h"

namespace Brenk {

Engine::RoutineHandle DelayedCallHandler::DelayedCall(Action callback, float t, bool undestroyable) {
    return CoroutineHandler::Start(WaitInstruction::Real(t), std::move(callback), !undestroyable, false);
}

Engine::RoutineHandle DelayedCallHandler::DelayedCallScaled(Action callback, float t, bool undestroyable) {
    return CoroutineHandler::Start(WaitInstruction::Scaled(t), std::move(callback), !undestroyable, false);
}

Engine::RoutineHandle DelayedCallHandler::Invoke(Action callback, float time, bool realtime, bool undestroyable) {
    if (!callback) throw ArgumentNullException("callback");
    // At a delta of 0.02, a time of 0.01 or below zero takes this path, while 0.02 itself still
    // starts a routine. `realtime` and `undestroyable` have no effect here, and the empty handle
    // can't stop the call.
    if (time < StaticState::World().GetTime().deltaTime) {
        NextFrameCall::Add(callback);
        return {};
    }
    const WaitInstruction wait = realtime ? WaitInstruction::Realtime(time) : WaitInstruction::Scaled(time);
    return CoroutineHandler::Start(wait, std::move(callback), !undestroyable, false);
}

Engine::RoutineHandle DelayedCallHandler::InvokeRepeating(Action callback, float repeatRate, bool realtime,
                                                          bool undestroyable) {
    if (!callback) throw ArgumentNullException("callback");
    if (repeatRate <= 0.0f) throw ArgumentException("cannot be zero", "repeat_rate");
    const WaitInstruction wait = realtime ? WaitInstruction::Realtime(repeatRate) : WaitInstruction::Scaled(repeatRate);
    return CoroutineHandler::Start(wait, std::move(callback), !undestroyable, true);
}

}  // namespace Brenk
