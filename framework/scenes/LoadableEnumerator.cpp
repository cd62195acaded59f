/*
 * Holds the routine it is given and derives its progress from game time alone.
 */
#include "framework/scenes/LoadableEnumerator.h"

#include <cmath>

#include "engine/core/World.h"
#include "framework/services/StaticState.h"

namespace Brenk {

LoadableEnumerator::LoadableEnumerator(std::string identifier, Engine::Routine instruction)
    : LoadableObject(std::move(identifier)), instruction_(std::move(instruction)) {}

float LoadableEnumerator::progress() const {
    // At 5 s the ramp is 1.5, so 0.5 is reported.
    const double ramp = StaticState::World().GetTime().time * 0.3;
    return static_cast<float>(ramp - std::floor(ramp));
}

}  // namespace Brenk
