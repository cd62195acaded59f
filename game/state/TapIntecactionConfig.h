#pragma once
// A cure by `_tapTimes` taps on the place.

#include "game/state/InteractionConfig.h"

namespace QuenbyKids::Molari::Core::Config {

class TapIntecactionConfig : public InteractionConfig {
public:
    std::int32_t Interactions() const override { return _tapTimes; }
    InteractionTypes InteractionType() const override { return InteractionTypes::TAP; }

    void Describe(Engine::FieldVisitor& v) { v.Field("_tapTimes", _tapTimes); }

private:
    std::int32_t _tapTimes = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
