/*
 * Stores the game configuration and serves it through IMolariGameConfig. Upgrades and toys are
 * kept twice, as references to concrete records for reading and as interface pointers for the
 * getters; the other getters return the read field directly. OnAfterRead has to follow Describe,
 * or the two pointer lists stay empty.
 */
#pragma once
// The game configuration record: asset "MolariConfig" of bundle "config". The
// asset start-up replaces its toys and patient-choice backgrounds once, through
// the two setters; everything else is authored content.

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/InteractionUpgradeConfigModel.h"
#include "game/state/ToyConfig.h"

namespace QuenbyKids::Molari::Core::Config {

class MolariGameConfig : public IMolariGameConfig {
public:
    static constexpr const char* BUNDLE_NAME = "config";
    static constexpr const char* ASSET_NAME = "MolariConfig";

    std::span<const std::shared_ptr<const IInteractionUpgradeModel>> Upgrades() const override { return upgrades_; }
    const Sprites& Backgrounds() const override { return _backgrounds; }
    std::int32_t StartMoney() const override { return _startMoney; }
    std::span<const BonusConfig> DailyRewards() const override { return _dailyRewards; }
    const Sprites& DirtySprites() const override { return _dirtySprites; }
    const Sprites& PatientChooseBackgrounds() const override { return _patientChooseBackgrounds; }
    float CooldownTime() const override { return _cooldownTime; }
    std::span<const PatientTypeModel> PatientsByType() const override { return _patientsByType; }
    // The span views toyConfigs_, so take it again after SetToyConfigs or OnAfterRead, which
    // replace the contents.
    std::span<const ToyConfigPtr> ToyConfigs() const override { return toyConfigs_; }
    std::int32_t InterstitialFrequency() const override { return _interstitialFrequency; }
    float WheelRotationSpeed() const override { return _wheelRotationSpeed; }
    float WheelRotationSpeedDelta() const override { return _wheelRotationSpeedDelta; }
    float WheelSlowdownSpeed() const override { return _wheelSlowdownSpeed; }
    float WheelSlowdownSpeedDelta() const override { return _wheelSlowdownSpeedDelta; }

    // A reference taken earlier from PatientChooseBackgrounds shows the new list, because the same
    // member is assigned.
    void SetPatientChooseBackgrounds(Sprites backgrounds) { _patientChooseBackgrounds = std::move(backgrounds); }
    // Every element must be a ToyConfig; otherwise throws std::bad_cast and keeps the old list.
    void SetToyConfigs(std::vector<ToyConfigPtr> toys);

    void Describe(Engine::FieldVisitor& v);
    void OnAfterRead();

private:
    std::vector<Engine::AssetRef<InteractionUpgradeConfigModel>> _upgrades;
    std::int32_t _startMoney = 0;
    std::vector<BonusConfig> _dailyRewards;
    Sprites _dirtySprites;
    Sprites _backgrounds;
    Sprites _patientChooseBackgrounds;
    float _cooldownTime = 0.0f;
    std::int32_t _interstitialFrequency = 3;
    std::vector<PatientTypeModel> _patientsByType;
    std::vector<Engine::AssetRef<ToyConfig>> _toyConfigs;
    // The four wheel fields start with these values, which stand until reading writes others.
    float _wheelRotationSpeed = 270.0f;
    float _wheelRotationSpeedDelta = 80.0f;
    float _wheelSlowdownSpeed = 90.0f;
    float _wheelSlowdownSpeedDelta = 20.0f;
    // The entries of _upgrades without the empty references, so positions can differ: of A, empty,
    // B, the last is at index 2 there and at 1 here.
    std::vector<std::shared_ptr<const IInteractionUpgradeModel>> upgrades_;
    // OnAfterRead and SetToyConfigs both write this list, and each keeps it matched to
    // _toyConfigs.
    std::vector<ToyConfigPtr> toyConfigs_;
};

}  // namespace QuenbyKids::Molari::Core::Config
