#pragma once
// The game configuration record: daily rewards, upgrades, backgrounds, toys,
// patient classes and prize-wheel speeds (degrees per second, and per second
// squared for the slowdowns).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/Sprite.h"
#include "game/shell/SignalPayloads.h"
#include "game/state/BonusConfig.h"
#include "game/state/IInteractionUpgradeModel.h"
#include "game/state/IToyConfig.h"
#include "game/state/PatientTypeModel.h"

namespace QuenbyKids::Molari::Core::Config {

class IMolariGameConfig {
public:
    using Sprites = std::vector<Engine::AssetRef<Engine::Sprite>>;

    virtual ~IMolariGameConfig() = default;
    // A tool's upgrade is the first entry whose Tools hold that tool.
    virtual std::span<const std::shared_ptr<const IInteractionUpgradeModel>> Upgrades() const = 0;
    // The selectable menu backgrounds; the save keeps the chosen index.
    virtual const Sprites& Backgrounds() const = 0;
    virtual std::int32_t StartMoney() const = 0;
    // Entry k - 1 pays day k of the login streak.
    virtual std::span<const BonusConfig> DailyRewards() const = 0;
    virtual const Sprites& DirtySprites() const = 0;
    virtual const Sprites& PatientChooseBackgrounds() const = 0;
    virtual float CooldownTime() const = 0;
    // A patient without a row counts as FREE with order 0.
    virtual std::span<const PatientTypeModel> PatientsByType() const = 0;
    virtual std::span<const ToyConfigPtr> ToyConfigs() const = 0;
    virtual std::int32_t InterstitialFrequency() const = 0;
    virtual float WheelRotationSpeed() const = 0;
    virtual float WheelRotationSpeedDelta() const = 0;
    virtual float WheelSlowdownSpeed() const = 0;
    virtual float WheelSlowdownSpeedDelta() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
