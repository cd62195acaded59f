#pragma once
// What curing one disease stage takes: a number of gestures or seconds of treatment.

#include <cstdint>

#include "game/state/InteractionTypes.h"

namespace QuenbyKids::Molari::Core::Config {

class IInteractionConfig {
public:
    virtual ~IInteractionConfig() = default;
    // Gestures needed (swipes, taps); 0 for timed cures.
    virtual std::int32_t Interactions() const = 0;
    // Seconds of treatment needed; 0 for counted cures.
    virtual float Time() const = 0;
    virtual InteractionTypes InteractionType() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
