#pragma once
// A cure by `_swipes` swipes of the tool across the place.

#include "game/state/InteractionConfig.h"

namespace QuenbyKids::Molari::Core {

class SwipeInteractionConfig : public Config::InteractionConfig {
public:
    std::int32_t Interactions() const override { return _swipes; }
    InteractionTypes InteractionType() const override { return InteractionTypes::SWIPE; }

    void Describe(Engine::FieldVisitor& v) { v.Field("_swipes", _swipes); }

private:
    std::int32_t _swipes = 0;
};

}  // namespace QuenbyKids::Molari::Core
