#pragma once
// A tool upgrade: per saved level, a tool gets InteractionsPerLevel fewer
// gestures and TimePerLevel fewer seconds to cure. Only the length of
// LevelCosts is read: it is the number of levels offered.

#include <cstdint>
#include <memory>
#include <span>

#include "game/state/IToolConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class IInteractionUpgradeModel {
public:
    virtual ~IInteractionUpgradeModel() = default;
    virtual std::int32_t InteractionsPerLevel() const = 0;
    virtual float TimePerLevel() const = 0;
    virtual std::span<const std::int32_t> LevelCosts() const = 0;
    virtual std::span<const std::shared_ptr<const IToolConfigModel>> Tools() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
