#pragma once
// Stops an audio routine on the World's runner itself, whoever hosts it, so a
// stream that goes never leaves a routine running on its memory.

#include "engine/core/World.h"
#include "engine/routines/RoutineRunner.h"
#include "framework/services/StaticState.h"

namespace Brenk::Audio {

inline void StopRoutine(Engine::RoutineHandle& handle) {
    if (handle.Valid() && StaticState::HasWorld()) StaticState::World().Routines().Stop(handle);
    handle = {};
}

}  // namespace Brenk::Audio
