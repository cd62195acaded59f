#pragma once
// The single owner of the player save: loads it lazily, re-reads it on request
// (dropping unsaved changes), writes it, and relays the record's three change
// signals through signals of its own that stay valid across re-reads.

#include <memory>

#include "game/state/IPlayerSave.h"

namespace QuenbyKids::Molari::Saving {

class ISaveManager {
public:
    virtual ~ISaveManager() = default;
    // The current record, loaded first when none is held.
    virtual std::shared_ptr<IPlayerSave> SaveData() = 0;
    // Carries the tool passed to IncreaseGameDay.
    virtual GameDaySignal& OnGameDayChange() = 0;
    virtual ChangeSignal& OnBackgroundChange() = 0;
    virtual ChangeSignal& OnMoneyChange() = 0;
    // Stores the held record (loading one first when none is held) and flushes.
    virtual void Save() = 0;
    // Replaces the held record with the stored one; listeners on the old record's signals are removed.
    virtual void Load() = 0;
};

}  // namespace QuenbyKids::Molari::Saving
