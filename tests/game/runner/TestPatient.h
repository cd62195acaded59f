#pragma once
// The patient of the day for a race started straight in its scene.

#include <memory>
#include <string>
#include <vector>

#include "game/state/IPatientModel.h"

namespace RunnerFlow {

class TestPatient final : public QuenbyKids::Molari::Core::Models::IPatientModel {
public:
    explicit TestPatient(std::string key) : key_(std::move(key)) {}
    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return sprite_; }
    const std::string& NameKey() const override { return key_; }
    const std::string& SoundKey() const override { return key_; }
    TimeStamp::Date CooldownTime() const override { return {}; }
    void SetCooldownTime(TimeStamp::Date) override {}
    std::span<const QuenbyKids::Molari::Core::Models::ToolConfigPtr> Tools() const override { return {}; }
    std::span<const QuenbyKids::Molari::Core::DiseaseConfigPtr> Diseases() const override { return {}; }
    std::span<const QuenbyKids::Molari::StepTypes> Steps() const override { return {}; }
    const std::string& AssetKey() const override { return key_; }
    QuenbyKids::Molari::ContentType Type() const override { return QuenbyKids::Molari::ContentType::FREE; }
    bool NeedToReboot() const override { return false; }
    std::int32_t Order() const override { return 0; }
    void SetCooldown(float) override {}
    void SetTools(std::vector<QuenbyKids::Molari::Core::Models::ToolConfigPtr>) override {}

private:
    std::string key_;
    Engine::AssetRef<Engine::Sprite> sprite_;
};

}  // namespace RunnerFlow
