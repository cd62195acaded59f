/*
 * Supplies hand-built configuration objects, so a layout test can choose how many tools, skins,
 * upgrade levels and backgrounds a panel has to arrange. FakeTools turns a list of skin counts
 * into FakeTool objects; those pointers can go on into a FakeUpgrade, and upgrades into a
 * FakeGameConfig. The getters return spans or references into the fakes' own vectors, so a fake
 * must outlive what was read from it, and its lists should be filled before a panel reads them.
 */
#pragma once
// Tools sets and game configurations of any shape, for the panels' layout rules.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Sprite.h"
#include "game/state/IInteractionUpgradeModel.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IToolConfigModel.h"
#include "game/state/IToolsConfigModel.h"
#include "tests/game/state/PlainToolConfig.h"

namespace MenuPanels {

namespace Config = QuenbyKids::Molari::Core::Config;

class FakeTool final : public StateTests::PlainToolConfig<> {
public:
    // Each skin gets a sprite with nothing but a name, which lets a test tell which icon a panel
    // shows: the second skin of "tool0" is "icon_tool0_1". A count of zero gives a tool without
    // skins.
    FakeTool(std::string name, int number, int skins) : PlainToolConfig(std::move(name)), number_(number) {
        for (int s = 0; s < skins; ++s) {
            Config::ToolSkin skin;
            auto sprite = std::make_shared<Engine::Sprite>();
            sprite->name = "icon_" + Name() + "_" + std::to_string(s);
            skin.SmallSprite.asset = sprite;
            skins_.push_back(skin);
        }
    }
    std::span<const Config::ToolSkin> Skins() const override { return skins_; }
    std::int32_t Number() const override { return number_; }

private:
    int number_;
    std::vector<Config::ToolSkin> skins_;
};

using ToolPtr = std::shared_ptr<const Config::IToolConfigModel>;

class FakeTools final : public Config::IToolsConfigModel {
public:
    // One tool per entry, with that many skins, named "tool<i>", numbered from 1.
    explicit FakeTools(const std::vector<int>& skinCounts) {
        // Names count from 0 but numbers from 1: skin counts {2, 0} give "tool0" with number 1 and
        // two skins, then "tool1" with number 2 and none.
        for (std::size_t i = 0; i < skinCounts.size(); ++i)
            tools.push_back(std::make_shared<FakeTool>("tool" + std::to_string(i), static_cast<int>(i) + 1, skinCounts[i]));
    }
    // The span points into the public vector, so adding a tool afterwards can leave an earlier
    // span dangling.
    std::span<const ToolPtr> Tools() const override { return tools; }
    std::span<const std::shared_ptr<const Config::IInnerWindowToolConfigModel>> InnerTools() const override { return {}; }
    std::vector<ToolPtr> tools;
};

class FakeUpgrade final : public Config::IInteractionUpgradeModel {
public:
    // Every level costs 10, so 3 levels give the costs {10, 10, 10}. The level count must not be
    // negative, because the cast would turn it into a huge size.
    FakeUpgrade(int levels, std::vector<ToolPtr> tools) : costs_(static_cast<std::size_t>(levels), 10), tools_(std::move(tools)) {}
    std::int32_t InteractionsPerLevel() const override { return 1; }
    float TimePerLevel() const override { return 0.5f; }
    std::span<const std::int32_t> LevelCosts() const override { return costs_; }
    std::span<const ToolPtr> Tools() const override { return tools_; }

private:
    std::vector<std::int32_t> costs_;
    std::vector<ToolPtr> tools_;
};

// Only the upgrades and the backgrounds can be set; the other getters answer zero or empty.
class FakeGameConfig final : public Config::IMolariGameConfig {
public:
    std::span<const std::shared_ptr<const Config::IInteractionUpgradeModel>> Upgrades() const override { return upgrades; }
    const Sprites& Backgrounds() const override { return backgrounds; }
    std::int32_t StartMoney() const override { return 0; }
    std::span<const Config::BonusConfig> DailyRewards() const override { return {}; }
    const Sprites& DirtySprites() const override { return none_; }
    const Sprites& PatientChooseBackgrounds() const override { return none_; }
    float CooldownTime() const override { return 0; }
    std::span<const Config::PatientTypeModel> PatientsByType() const override { return {}; }
    std::span<const QuenbyKids::Molari::Core::ToyConfigPtr> ToyConfigs() const override { return {}; }
    std::int32_t InterstitialFrequency() const override { return 0; }
    float WheelRotationSpeed() const override { return 0; }
    float WheelRotationSpeedDelta() const override { return 0; }
    float WheelSlowdownSpeed() const override { return 0; }
    float WheelSlowdownSpeedDelta() const override { return 0; }

    std::vector<std::shared_ptr<const Config::IInteractionUpgradeModel>> upgrades;
    Sprites backgrounds;

private:
    // Stands behind the sprite getters that have nothing to show: they return a reference, which
    // needs an object that outlives the call.
    Sprites none_;
};

}  // namespace MenuPanels
