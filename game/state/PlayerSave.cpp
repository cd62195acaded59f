/*
 * Applies changes to the in-memory save record and answers lookups in it. Changes to money, game
 * day and background write the data first and then dispatch their signal, so a listener reads the
 * new value. Lists are searched linearly, and the methods that add to them look for an existing
 * entry before appending.
 */
#include "game/state/PlayerSave.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace QuenbyKids::Molari::Saving {

PlayerSave::PlayerSave(std::shared_ptr<const ISaveEnvironment> environment) : environment_(std::move(environment)) {
    // Uses the member, because the parameter has been moved from and is null by now.
    data_.LastLoginTimeStamp = environment_->LocalTicksNow();
}

PlayerSave::PlayerSave(std::shared_ptr<const ISaveEnvironment> environment, PlayerSaveData data)
    : environment_(std::move(environment)), data_(std::move(data)) {
    // A document may hold what no operation writes; the record keeps its own bounds.
    data_.Money = std::max(data_.Money, 0);
    data_.SoundVolume = ClampVolume(data_.SoundVolume);
    data_.MusicVolume = ClampVolume(data_.MusicVolume);
}

float PlayerSave::ClampVolume(float volume) {
    // NaN would pass through std::clamp, as comparisons with it are false, so it is turned into
    // full volume first.
    if (std::isnan(volume)) return 1.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

void PlayerSave::AddMoney(std::int32_t money) {
    // Summed in 64 bits: two large amounts must not wrap into a negative purse.
    const std::int64_t sum = static_cast<std::int64_t>(data_.Money) + money;
    // A negative amount spends: 50 with -80 sums to -30 and is kept as 0. At the other end,
    // 2,147,483,000 plus 1,000 stops at 2,147,483,647.
    data_.Money = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
    onMoneyChange_.Dispatch();
}

void PlayerSave::SetMoney(std::int32_t money) {
    data_.Money = std::max(money, 0);
    onMoneyChange_.Dispatch();
}

void PlayerSave::AddUpgrade(std::shared_ptr<IUpgradeSave> upgrade) {
    auto& list = data_.UpgradeSaves;
    // Compares pointers, not contents, so two separate objects for the same upgrade would both be
    // kept.
    if (std::find(list.begin(), list.end(), upgrade) != list.end()) return;
    list.push_back(std::move(upgrade));
}

void PlayerSave::IncreaseGameDay(ToolConfigPtr lastChangedTool) {
    ++data_.GameDay;
    onGameDayIncrease_.Dispatch(lastChangedTool);
}

void PlayerSave::RemoveUpgrade(const std::shared_ptr<IUpgradeSave>& upgrade) {
    auto& list = data_.UpgradeSaves;
    list.erase(std::remove(list.begin(), list.end(), upgrade), list.end());
}

void PlayerSave::SetBackgroundIndex(std::int32_t index) {
    data_.BackgroundSpriteIndex = index;
    onBackgroundChange_.Dispatch();
}

void PlayerSave::AddAppearanceSave(const std::string& toolName, std::int32_t appearanceIndex) {
    for (auto& a : data_.Appearances) {
        // Updating in place matters because GetToolAppearanceIndex returns the first match; an
        // appended second entry would never be seen.
        if (a.ToolName == toolName) {
            a.AppearanceIndex = appearanceIndex;
            return;
        }
    }
    data_.Appearances.push_back({toolName, appearanceIndex});
}

std::int32_t PlayerSave::GetToolAppearanceIndex(const std::string& toolName) const {
    for (const auto& a : data_.Appearances)
        if (a.ToolName == toolName) return a.AppearanceIndex;
    // A tool without a saved choice looks the same as one saved with index 0.
    return 0;
}

// The pointer leads into the ToySaves vector, so don't keep it across a call that adds or removes
// a toy.
ToySave* PlayerSave::GetToySave(const std::string& toyName) {
    for (auto& toy : data_.ToySaves)
        if (toy.ToyName == toyName) return &toy;
    return nullptr;
}

void PlayerSave::RemoveToy(const std::string& toyName) {
    std::erase_if(data_.ToySaves, [&](const ToySave& t) { return t.ToyName == toyName; });
}

void PlayerSave::SetToyCombined(const std::string& toyName) {
    if (ToySave* toy = GetToySave(toyName)) toy->IsCombined = true;
}

void PlayerSave::AddToyPuzzlePart(const std::string& toyName, std::int32_t puzzle) {
    // Rejected before the toy lookup, so a negative part can't create a toy entry either.
    if (puzzle < 0) return;
    if (ToySave* toy = GetToySave(toyName)) {
        auto& parts = toy->PuzzleElements;
        if (std::find(parts.begin(), parts.end(), puzzle) != parts.end()) return;
        Engine::Log::Info("Updating existed toy");
        parts.push_back(puzzle);
        return;
    }
    Engine::Log::Info("Saving new toy");
    // A toy's first part creates its entry, not yet combined; SetToyCombined ignores a toy that
    // has none.
    data_.ToySaves.push_back({toyName, {puzzle}, false});
}

void PlayerSave::AddUnlock(const std::string& unlockId) {
    if (!HasUnlock(unlockId)) data_.Unlocks.push_back(unlockId);
}

bool PlayerSave::HasUnlock(const std::string& unlockId) const {
    return std::find(data_.Unlocks.begin(), data_.Unlocks.end(), unlockId) != data_.Unlocks.end();
}

double PlayerSave::GetTimestamp(const std::string& key) const {
    const double* value = data_.PatientsTimestampsSaves.Find(key);
    // Zero also stands for an unknown key, so callers can't tell it from a stored 0.
    return value != nullptr ? *value : 0.0;
}

double PlayerSave::GetVehicleTimestamp(const std::string& key) const {
    const double* value = data_.VehiclesTimestampsSaves.Find(key);
    return value != nullptr ? *value : 0.0;
}

}  // namespace QuenbyKids::Molari::Saving
