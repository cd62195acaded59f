#pragma once
// Delayed and repeating calls on CoroutineHandler, in game or real time. A
// scene-bound call (undestroyable false) dies with the scene that was active
// when it started; an undestroyable one runs on the persistent agent.
// Each returns the routine handle, or an invalid handle where said.

#include "engine/routines/Routine.h"
#include "framework/services/ArgumentException.h"
#include "framework/services/Delegate.h"

namespace Brenk {

class DelayedCallHandler {
public:
    // After `t` seconds of real time.
    static Engine::RoutineHandle DelayedCall(Action callback, float t, bool undestroyable = true);
    // After `t` seconds of game time.
    static Engine::RoutineHandle DelayedCallScaled(Action callback, float t, bool undestroyable = true);
    // After `time` (real or game). A time below this frame's scaled delta goes to
    // NextFrameCall instead and the handle is invalid. Null callback: ArgumentNullException("callback").
    static Engine::RoutineHandle Invoke(Action callback, float time, bool realtime = false, bool undestroyable = false);
    // Every `repeatRate`, the first call after one period, until stopped or the host dies.
    // Null callback: ArgumentNullException; repeatRate <= 0: ArgumentException("cannot be zero", "repeat_rate").
    static Engine::RoutineHandle InvokeRepeating(Action callback, float repeatRate, bool realtime = false,
                                                 bool undestroyable = false);
};

}  // namespace Brenk
