/*
 * Gives treatment tests configuration records and a save store that need no data on disk. A tools
 * config hands out the tools put in its list, a tool lists the disease stages it cures, and a
 * stage can point to the one after it, so a test links the objects by filling public members. The
 * getters read those members at the time of the call, so a change made after the object was handed
 * over is still seen. What a stage does not let a test set comes back as a fixed false, zero, null
 * or empty value.
 */
#pragma once
// Small stand-ins for the tool and disease stage records: only the fields a
// test sets, everything else empty.

#include <memory>
#include <string>
#include <vector>

#include "game/state/IDiseaseConfigModel.h"
#include "game/state/ISaveProvider.h"
#include "game/state/PlayerSave.h"
#include "game/state/IToolConfigModel.h"
#include "game/state/IToolsConfigModel.h"
#include "tests/game/state/PlainToolConfig.h"
#include "tests/game/state/SaveTestEnvironment.h"

namespace TreatmentTests {

namespace Config = QuenbyKids::Molari::Core::Config;

class FakeStage final : public Config::IDiseaseConfigModel {
public:
    explicit FakeStage(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const override { return name_; }
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return sprite_; }
    std::int32_t MaxAmount() const override { return maxAmount; }
    bool IsResetable() const override { return false; }
    bool IsForReplaced() const override { return false; }
    bool IsToolSnapToReciever() const override { return false; }
    bool IsDisappearsDuringHeal() const override { return false; }
    std::int32_t Number() const override { return 0; }
    QuenbyKids::Molari::Core::DiseaseConfigPtr NextDisease() const override { return next; }
    QuenbyKids::Molari::InteractionRecieverPlace DiseasePlace() const override { return place; }
    std::shared_ptr<const Config::IInteractionConfig> InteractionConfig() const override { return nullptr; }
    const Engine::AssetRef<Engine::ObjectTemplate>& Animation() const override { return animation_; }

    std::int32_t maxAmount = 1;
    // Null ends the chain, which is what a stage has unless a test links another.
    QuenbyKids::Molari::Core::DiseaseConfigPtr next;
    QuenbyKids::Molari::InteractionRecieverPlace place{};

private:
    std::string name_;
    Engine::AssetRef<Engine::Sprite> sprite_;
    Engine::AssetRef<Engine::ObjectTemplate> animation_;
};

class FakeTool final : public StateTests::PlainToolConfig<> {
public:
    explicit FakeTool(std::string name) : PlainToolConfig(std::move(name)) {}
    const Engine::AssetRef<Engine::ObjectTemplate>& Minigame() const override { return minigame; }
    std::int32_t TotalCuresToUnlock() const override { return curesToUnlock; }
    bool IsSecondTool() const override { return secondTool; }
    // The span looks into the vector itself, so adding a stage can leave an earlier span dangling;
    // fill the list before handing it out.
    std::span<const QuenbyKids::Molari::Core::DiseaseConfigPtr> DiseasesToCure() const override { return stages; }

    std::vector<QuenbyKids::Molari::Core::DiseaseConfigPtr> stages;
    std::int32_t curesToUnlock = 0;
    bool secondTool = false;
    Engine::AssetRef<Engine::ObjectTemplate> minigame;
};

class FakeToolsConfig final : public Config::IToolsConfigModel {
public:
    std::span<const std::shared_ptr<const Config::IToolConfigModel>> Tools() const override { return tools; }
    std::span<const std::shared_ptr<const Config::IInnerWindowToolConfigModel>> InnerTools() const override { return {}; }

    std::vector<std::shared_ptr<const Config::IToolConfigModel>> tools;
};

// A fresh save in memory for each load; nothing is written.
class MemorySaveStore final : public QuenbyKids::Molari::Saving::ISaveProvider {
public:
    void Save(const QuenbyKids::Molari::Saving::IPlayerSave&) override {}
    std::shared_ptr<QuenbyKids::Molari::Saving::IPlayerSave> Load() override {
        // A new object each time means a change to a loaded save is gone at the next load, even
        // after Save.
        return std::make_shared<QuenbyKids::Molari::Saving::PlayerSave>(std::make_shared<QuenbyKids::Molari::Saving::SaveTestEnvironment>());
    }
};

}  // namespace TreatmentTests
