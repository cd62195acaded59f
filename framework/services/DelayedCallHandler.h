#pragma once
// Delayed and repeating calls on CoroutineHandler, in game or real time. A
// scene-bound call (undestroyable false) dies with the scene that was active
// when it started; an undestroyable one runs on the persistent agent.
// Each returns the routine handle, or an invalid handle where said.

#include <stdexcept>
#include <string>

#include "engine/routines/Routine.h"
#include "framework/services/Delegate.h"

namespace Brenk {

// A bad argument; names the parameter.
class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message + " (Parameter '" + paramName + "')"), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null.", std::move(paramName)) {}
};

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
