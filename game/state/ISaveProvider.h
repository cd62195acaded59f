#pragma once
// Where the player save is stored.

#include <memory>

#include "game/state/IPlayerSave.h"

namespace QuenbyKids::Molari::Saving {

class ISaveProvider {
public:
    virtual ~ISaveProvider() = default;
    // Hands the record to durable storage (the preferences store writes it on its writer
    // thread and logs a failed write); throws SaveError when it could not be handed over.
    virtual void Save(const IPlayerSave& save) = 0;
    // The stored record, or a new one when none is stored or it cannot be read.
    virtual std::shared_ptr<IPlayerSave> Load() = 0;
};

}  // namespace QuenbyKids::Molari::Saving
