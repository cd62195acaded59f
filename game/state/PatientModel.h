#pragma once
// The patient of one visit, built by the patient generator from the patient's
// configuration and the save's cooldown time stamp (0 when none: 1970, no cooldown).

#include <memory>
#include <vector>

#include "game/state/ILocalClock.h"
#include "game/state/IPatientConfigModel.h"
#include "game/state/IPatientModel.h"

namespace QuenbyKids::Molari::Core::Models {

class PatientModel final : public IPatientModel {
public:
    // `timestamp` is whole seconds since 1970-01-01 00:00; `clock` answers SetCooldown's now.
    PatientModel(const Config::IPatientConfigModel& config, ContentType type, std::vector<ToolConfigPtr> tools,
                 std::vector<DiseaseConfigPtr> diseases, std::vector<StepTypes> steps, double timestamp,
                 std::int32_t order, std::shared_ptr<const Services::ILocalClock> clock);

    const Engine::AssetRef<Engine::Sprite>& Sprite() const override { return sprite_; }
    const std::string& NameKey() const override { return nameKey_; }
    const std::string& SoundKey() const override { return soundKey_; }
    TimeStamp::Date CooldownTime() const override { return cooldownTime_; }
    void SetCooldownTime(TimeStamp::Date end) override { cooldownTime_ = end; }
    std::span<const ToolConfigPtr> Tools() const override { return tools_; }
    std::span<const DiseaseConfigPtr> Diseases() const override { return diseases_; }
    std::span<const StepTypes> Steps() const override { return steps_; }
    const std::string& AssetKey() const override { return assetKey_; }
    ContentType Type() const override { return type_; }
    bool NeedToReboot() const override { return needToReboot_; }
    std::int32_t Order() const override { return order_; }
    void SetCooldown(float minutes) override;
    void SetTools(std::vector<ToolConfigPtr> tools) override;
    // A developer start replaces the generated step list.
    void SetSteps(std::vector<StepTypes> steps) { steps_ = std::move(steps); }

private:
    Engine::AssetRef<Engine::Sprite> sprite_;
    std::string nameKey_;
    std::string soundKey_;
    std::vector<ToolConfigPtr> tools_;
    std::vector<DiseaseConfigPtr> diseases_;
    std::vector<StepTypes> steps_;
    TimeStamp::Date cooldownTime_;
    std::string assetKey_;
    ContentType type_;
    bool needToReboot_ = false;
    std::int32_t order_;
    std::shared_ptr<const Services::ILocalClock> clock_;
};

}  // namespace QuenbyKids::Molari::Core::Models
