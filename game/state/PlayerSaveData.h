#pragma once
// The stored members of the player save, in the order of its XML document,
// with the values of a new record. A text without value (nullopt) is left out
// of the document. The XML form reads and writes exactly this.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/state/AppearanceSave.h"
#include "game/state/IUpgradeSave.h"
#include "game/state/ToySave.h"
#include "game/state/XmlSerializableDictionary.h"

namespace QuenbyKids::Molari::Saving {

struct PlayerSaveData {
    std::int32_t Money = 0;
    std::int32_t GameDay = 0;
    std::int32_t ScreenshotsCount = 0;
    // Ticks of 100 ns since 0001-01-01 00:00 of the local clock; the creator sets it.
    std::int64_t LastLoginTimeStamp = 0;
    std::int32_t DaysActiveInARow = 0;
    std::int32_t BackgroundSpriteIndex = 0;
    std::vector<AppearanceSave> Appearances;
    std::int32_t TotalCures = 0;
    std::int32_t SkinsChanged = 0;
    std::int32_t VoteScreenShown = 0;
    std::int32_t LastTotalCureVoteShown = 0;
    std::int32_t CustomizeOpened = 0;
    std::optional<std::string> Language;
    float SoundVolume = 1.0f;
    float MusicVolume = 1.0f;
    bool MusicMute = false;
    bool SoundMute = false;
    std::optional<std::string> PlayerVotedVersion;
    bool IsFirstGameSession = true;
    std::vector<ToySave> ToySaves;
    // Identity matters: AddUpgrade and RemoveUpgrade compare the objects.
    std::vector<std::shared_ptr<IUpgradeSave>> UpgradeSaves;
    std::vector<std::string> Unlocks;
    // Seconds since 1970-01-01 00:00 of the local clock, floored.
    TimestampDictionary PatientsTimestampsSaves;
    TimestampDictionary VehiclesTimestampsSaves;
};

}  // namespace QuenbyKids::Molari::Saving
