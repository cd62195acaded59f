#pragma once
// A cure by holding the tool on the place for `_time` seconds.

#include "game/state/InteractionConfig.h"

namespace QuenbyKids::Molari::Core::Config {

class HoldInteractionConfig : public InteractionConfig {
public:
    float Time() const override { return _time; }
    InteractionTypes InteractionType() const override { return InteractionTypes::HOLD; }

    void Describe(Engine::FieldVisitor& v) { v.Field("_time", _time); }

private:
    float _time = 0.0f;
};

}  // namespace QuenbyKids::Molari::Core::Config
