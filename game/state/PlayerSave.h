/*
 * Keeps one player's progress and settings in memory: the inline readers answer from the same data
 * struct that the inline setters and counters change, so a change is visible to the next reader at
 * once. It reaches the store only when a save provider takes Data() and writes it out. The clock
 * and the application version come from the environment given at construction. Callers that want
 * to follow money, background or day changes subscribe to the signals this record owns.
 */
#pragma once
// The player save record (see IPlayerSave). Its stored members live in one
// PlayerSaveData, which the XML form reads and writes; the signals are made
// with the record and are not stored.

#include "game/state/IPlayerSave.h"
#include "game/state/ISaveEnvironment.h"
#include "game/state/PlayerSaveData.h"

namespace QuenbyKids::Molari::Saving {

// PreferencesSaveProvider stores this concrete type only: it casts the interface down to it to
// reach Data(), and refuses another implementation of IPlayerSave with a SaveError.
class PlayerSave final : public IPlayerSave {
public:
    // A new record: the defaults, the last login at the environment's now.
    explicit PlayerSave(std::shared_ptr<const ISaveEnvironment> environment);
    // A record of read members.
    PlayerSave(std::shared_ptr<const ISaveEnvironment> environment, PlayerSaveData data);

    // The stored members, for the XML form.
    const PlayerSaveData& Data() const { return data_; }
    // Writes made through this reference land in the struct as they are: they pass by ClampVolume
    // and raise none of the signals.
    PlayerSaveData& MutableData() { return data_; }

    std::int32_t Money() const override { return data_.Money; }
    std::int32_t GameDay() const override { return data_.GameDay; }
    std::int32_t ScreenshotsCount() const override { return data_.ScreenshotsCount; }
    // A view into the live vector, not a copy: adding or removing an upgrade can move the
    // elements, so take the span again after such a change.
    std::span<const std::shared_ptr<IUpgradeSave>> Upgrades() const override { return data_.UpgradeSaves; }
    std::int64_t LastLoginTimeStamp() const override { return data_.LastLoginTimeStamp; }
    std::int32_t DaysActiveInARow() const override { return data_.DaysActiveInARow; }
    std::int32_t TotalCures() const override { return data_.TotalCures; }
    std::int32_t VoteScreenShown() const override { return data_.VoteScreenShown; }
    std::int32_t LastTotalCureVoteShown() const override { return data_.LastTotalCureVoteShown; }
    GameDaySignal& OnGameDayIncrease() override { return onGameDayIncrease_; }
    ChangeSignal& OnMoneyChange() override { return onMoneyChange_; }
    ChangeSignal& OnBackgroundChange() override { return onBackgroundChange_; }
    std::int32_t BackgroundSpriteIndex() const override { return data_.BackgroundSpriteIndex; }
    const std::vector<AppearanceSave>& Appearances() const override { return data_.Appearances; }
    const std::vector<ToySave>& ToySaves() const override { return data_.ToySaves; }
    const std::vector<std::string>& Unlocks() const override { return data_.Unlocks; }
    // No value and an empty text are different states: the first leaves the element out of the
    // document, the second writes an empty element that reads back as an empty text.
    const std::optional<std::string>& Language() const override { return data_.Language; }
    void SetLanguage(std::optional<std::string> language) override { data_.Language = std::move(language); }
    float SoundVolume() const override { return data_.SoundVolume; }
    float MusicVolume() const override { return data_.MusicVolume; }
    bool MusicMute() const override { return data_.MusicMute; }
    void SetMusicMute(bool mute) override { data_.MusicMute = mute; }
    bool SoundMute() const override { return data_.SoundMute; }
    void SetSoundMute(bool mute) override { data_.SoundMute = mute; }
    const std::optional<std::string>& PlayerVotedVersion() const override { return data_.PlayerVotedVersion; }
    const TimestampDictionary& PatientsTimestamps() const override { return data_.PatientsTimestampsSaves; }
    const TimestampDictionary& VehiclesTimestamps() const override { return data_.VehiclesTimestampsSaves; }
    bool IsFirstGameSession() const override { return data_.IsFirstGameSession; }
    void SetIsFirstGameSession(bool first) override { data_.IsFirstGameSession = first; }
    std::int32_t CustomizeOpened() const override { return data_.CustomizeOpened; }
    std::int32_t SkinsChanged() const override { return data_.SkinsChanged; }

    void AddMoney(std::int32_t money) override;
    void SetMoney(std::int32_t money) override;
    void IncreaseScreenshotsCount() override { ++data_.ScreenshotsCount; }
    void IncreaseVoteScreenShown() override { ++data_.VoteScreenShown; }
    void AddUpgrade(std::shared_ptr<IUpgradeSave> upgrade) override;
    void IncreaseGameDay(ToolConfigPtr lastChangedTool) override;
    // The record does not judge whether a day continues the row. The caller does, and calls either
    // this or ResetDaysInARow: a row of 4 becomes 5 here and 0 there.
    void IncreaseDayInARow() override { ++data_.DaysActiveInARow; }
    void ResetDaysInARow() override { data_.DaysActiveInARow = 0; }
    void RemoveUpgrade(const std::shared_ptr<IUpgradeSave>& upgrade) override;
    void SetLastLoginTimeNow() override { data_.LastLoginTimeStamp = environment_->LocalTicksNow(); }
    void SetBackgroundIndex(std::int32_t index) override;
    void AddAppearanceSave(const std::string& toolName, std::int32_t appearanceIndex) override;
    std::int32_t GetToolAppearanceIndex(const std::string& toolName) const override;
    void IncreaseTotalCures() override { ++data_.TotalCures; }
    ToySave* GetToySave(const std::string& toyName) override;
    void RemoveToy(const std::string& toyName) override;
    void SetToyCombined(const std::string& toyName) override;
    void AddToyPuzzlePart(const std::string& toyName, std::int32_t puzzle) override;
    void AddUnlock(const std::string& unlockId) override;
    bool HasUnlock(const std::string& unlockId) const override;
    void SetMusicVolume(float volume) override { data_.MusicVolume = ClampVolume(volume); }
    void SetSoundVolume(float volume) override { data_.SoundVolume = ClampVolume(volume); }
    // Patients and vehicles have separate dictionaries, so the same key can stand in both without
    // one time replacing the other.
    void AddTimestamp(const std::string& patientKey, double timestamp) override {
        data_.PatientsTimestampsSaves.Set(patientKey, timestamp);
    }
    void AddVehicleTimestamp(const std::string& vehicleKey, double timestamp) override {
        data_.VehiclesTimestampsSaves.Set(vehicleKey, timestamp);
    }
    void AddCustomizeOpened() override { ++data_.CustomizeOpened; }
    void AddSkinChanged() override { ++data_.SkinsChanged; }
    double GetTimestamp(const std::string& key) const override;
    double GetVehicleTimestamp(const std::string& key) const override;
    // Remembers the total at this moment, so TotalCures less this value gives the cures since:
    // shown at 12 cures, the difference is 3 once the total is 15.
    void UpdateLastTotalCureVoteShown() override { data_.LastTotalCureVoteShown = data_.TotalCures; }
    void SetPlayerVotedVersion() override { data_.PlayerVotedVersion = environment_->ApplicationVersion(); }
    void UnsetFirstGameSession() override { data_.IsFirstGameSession = false; }

    // 0 .. 1; a value that is not a number counts as full volume, the default.
    static float ClampVolume(float volume);

private:
    // Shared with the provider, which hands the same environment to the records it makes.
    std::shared_ptr<const ISaveEnvironment> environment_;
    PlayerSaveData data_;
    // The signals belong to this one object. A load builds a new record with signals of its own,
    // so listeners must subscribe again on the record they got back.
    GameDaySignal onGameDayIncrease_;
    ChangeSignal onMoneyChange_;
    ChangeSignal onBackgroundChange_;
};

}  // namespace QuenbyKids::Molari::Saving
