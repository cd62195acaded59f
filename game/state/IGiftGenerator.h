#pragma once
// Chooses the next toy puzzle parts to hand out; the caller records them.

#include <cstdint>
#include <vector>

#include "game/state/ILastWonItemModel.h"

namespace QuenbyKids::Molari::Core::Services {

class IGiftGenerator {
public:
    virtual ~IGiftGenerator() = default;
    // At most `count` items; `lastWonItem` may be null. Fewer (or none) when nothing is left to give.
    virtual std::vector<Models::CustomizationItemPtr> Generate(std::int32_t count,
                                                               const Models::ILastWonItemModel* lastWonItem) = 0;
};

}  // namespace QuenbyKids::Molari::Core::Services
