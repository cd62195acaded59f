#pragma once
// A cure by scrubbing the place with the tool for `_time` seconds.

#include "game/state/InteractionConfig.h"

namespace QuenbyKids::Molari::Core::Config {

class ScrubInteractionConfig : public InteractionConfig {
public:
    float Time() const override { return _time; }
    InteractionTypes InteractionType() const override { return InteractionTypes::SCRUB; }

    void Describe(Engine::FieldVisitor& v) { v.Field("_time", _time); }

private:
    float _time = 0.0f;
};

}  // namespace QuenbyKids::Molari::Core::Config
