#pragma once
// The player's progress and settings as one record. Its operations change
// memory only; a caller that wants a change kept asks the save manager to save.
// Only AddMoney, SetMoney, IncreaseGameDay and SetBackgroundIndex signal, each
// after the member has its new value. Text comparisons are exact.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/inject/Signal.h"
#include "game/state/AppearanceSave.h"
#include "game/state/IUpgradeSave.h"
#include "game/state/ToySave.h"
#include "game/state/XmlSerializableDictionary.h"

namespace QuenbyKids::Molari::Core::Config {
class IToolConfigModel;
}

namespace QuenbyKids::Molari::Saving {

using ToolConfigPtr = std::shared_ptr<const Core::Config::IToolConfigModel>;
using GameDaySignal = Engine::Inject::Signal<ToolConfigPtr>;
using ChangeSignal = Engine::Inject::Signal<>;

class IPlayerSave {
public:
    virtual ~IPlayerSave() = default;

    // ---- Reads
    virtual std::int32_t Money() const = 0;
    virtual std::int32_t GameDay() const = 0;
    virtual std::int32_t ScreenshotsCount() const = 0;
    // The stored upgrade entries themselves.
    virtual std::span<const std::shared_ptr<IUpgradeSave>> Upgrades() const = 0;
    virtual std::int64_t LastLoginTimeStamp() const = 0;
    virtual std::int32_t DaysActiveInARow() const = 0;
    virtual std::int32_t TotalCures() const = 0;
    virtual std::int32_t VoteScreenShown() const = 0;
    virtual std::int32_t LastTotalCureVoteShown() const = 0;

    // ---- Signals: the tool whose change raised the day; money; background
    virtual GameDaySignal& OnGameDayIncrease() = 0;
    virtual ChangeSignal& OnMoneyChange() = 0;
    virtual ChangeSignal& OnBackgroundChange() = 0;

    virtual std::int32_t BackgroundSpriteIndex() const = 0;
    virtual const std::vector<AppearanceSave>& Appearances() const = 0;
    virtual const std::vector<ToySave>& ToySaves() const = 0;
    virtual const std::vector<std::string>& Unlocks() const = 0;
    virtual const std::optional<std::string>& Language() const = 0;
    virtual void SetLanguage(std::optional<std::string> language) = 0;
    virtual float SoundVolume() const = 0;
    virtual float MusicVolume() const = 0;
    virtual bool MusicMute() const = 0;
    virtual void SetMusicMute(bool mute) = 0;
    virtual bool SoundMute() const = 0;
    virtual void SetSoundMute(bool mute) = 0;
    virtual const std::optional<std::string>& PlayerVotedVersion() const = 0;
    virtual const TimestampDictionary& PatientsTimestamps() const = 0;
    virtual const TimestampDictionary& VehiclesTimestamps() const = 0;
    virtual bool IsFirstGameSession() const = 0;
    virtual void SetIsFirstGameSession(bool first) = 0;
    virtual std::int32_t CustomizeOpened() const = 0;
    virtual std::int32_t SkinsChanged() const = 0;

    // ---- Operations
    // Money + money, kept within 0 .. INT32_MAX; signals even when nothing changed.
    virtual void AddMoney(std::int32_t money) = 0;
    // Money becomes `money`, or 0 when negative; signals.
    virtual void SetMoney(std::int32_t money) = 0;
    virtual void IncreaseScreenshotsCount() = 0;
    virtual void IncreaseVoteScreenShown() = 0;
    // Appends this very object unless it is there already (identity, not tool name).
    virtual void AddUpgrade(std::shared_ptr<IUpgradeSave> upgrade) = 0;
    // GameDay + 1, then signals with the tool.
    virtual void IncreaseGameDay(ToolConfigPtr lastChangedTool) = 0;
    virtual void IncreaseDayInARow() = 0;
    virtual void ResetDaysInARow() = 0;
    // Removes this very object when it is there.
    virtual void RemoveUpgrade(const std::shared_ptr<IUpgradeSave>& upgrade) = 0;
    virtual void SetLastLoginTimeNow() = 0;
    // No range check; signals.
    virtual void SetBackgroundIndex(std::int32_t index) = 0;
    virtual void AddAppearanceSave(const std::string& toolName, std::int32_t appearanceIndex) = 0;
    // 0 (the first skin) for a tool without an entry.
    virtual std::int32_t GetToolAppearanceIndex(const std::string& toolName) const = 0;
    virtual void IncreaseTotalCures() = 0;
    // The stored entry itself, valid until the toy list next changes; null when none.
    virtual ToySave* GetToySave(const std::string& toyName) = 0;
    virtual void RemoveToy(const std::string& toyName) = 0;
    virtual void SetToyCombined(const std::string& toyName) = 0;
    // Ignores a negative part and a part the toy has; logs "Saving new toy" / "Updating existed toy".
    virtual void AddToyPuzzlePart(const std::string& toyName, std::int32_t puzzle) = 0;
    virtual void AddUnlock(const std::string& unlockId) = 0;
    virtual bool HasUnlock(const std::string& unlockId) const = 0;
    // Clamped to 0 .. 1.
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetSoundVolume(float volume) = 0;
    virtual void AddTimestamp(const std::string& patientKey, double timestamp) = 0;
    virtual void AddVehicleTimestamp(const std::string& vehicleKey, double timestamp) = 0;
    virtual void AddCustomizeOpened() = 0;
    virtual void AddSkinChanged() = 0;
    // 0 for an unknown key.
    virtual double GetTimestamp(const std::string& key) const = 0;
    virtual double GetVehicleTimestamp(const std::string& key) const = 0;
    virtual void UpdateLastTotalCureVoteShown() = 0;
    // The application's version text now.
    virtual void SetPlayerVotedVersion() = 0;
    virtual void UnsetFirstGameSession() = 0;
};

}  // namespace QuenbyKids::Molari::Saving
