/*
 * Lists the configuration's fields for reading and keeps two pairs of lists in step: the asset
 * references as read, and the interface pointers that the getters hand out. OnAfterRead derives
 * the second from the first, while SetToyConfigs replaces both toy lists together.
 */
#include "game/state/MolariGameConfig.h"

#include <typeinfo>

namespace QuenbyKids::Molari::Core::Config {

void MolariGameConfig::Describe(Engine::FieldVisitor& v) {
    v.Field("_upgrades", _upgrades).Field("_startMoney", _startMoney).Field("_dailyRewards", _dailyRewards);
    v.Field("_dirtySprites", _dirtySprites).Field("_backgrounds", _backgrounds);
    v.Field("_patientChooseBackgrounds", _patientChooseBackgrounds).Field("_cooldownTime", _cooldownTime);
    v.Field("_interstitialFrequency", _interstitialFrequency).Field("_patientsByType", _patientsByType);
    v.Field("_toyConfigs", _toyConfigs).Field("_wheelRotationSpeed", _wheelRotationSpeed);
    v.Field("_wheelRotationSpeedDelta", _wheelRotationSpeedDelta).Field("_wheelSlowdownSpeed", _wheelSlowdownSpeed);
    v.Field("_wheelSlowdownSpeedDelta", _wheelSlowdownSpeedDelta);
}

void MolariGameConfig::OnAfterRead() {
    upgrades_.clear();
    for (const auto& upgrade : _upgrades)
        if (upgrade) upgrades_.push_back(upgrade.asset);
    toyConfigs_.clear();
    for (const auto& toy : _toyConfigs)
        if (toy) toyConfigs_.push_back(toy.asset);
}

void MolariGameConfig::SetToyConfigs(std::vector<ToyConfigPtr> toys) {
    // Filled aside and moved in after the loop, so a failed cast can't leave the two toy lists out
    // of step.
    std::vector<Engine::AssetRef<ToyConfig>> stored;
    stored.reserve(toys.size());
    for (const auto& toy : toys) {
        auto typed = std::dynamic_pointer_cast<const ToyConfig>(toy);
        // A null element fails the cast too and throws, whereas OnAfterRead skips empty
        // references.
        if (!typed) throw std::bad_cast();
        stored.push_back({{}, std::move(typed)});
    }
    _toyConfigs = std::move(stored);
    toyConfigs_ = std::move(toys);
}

}  // namespace QuenbyKids::Molari::Core::Config
