#pragma once
// Keeps the player save as the XML text of one preferences entry,
// "MolariSaveData", flushed after every save.
//
// An unreadable text is never lost: before a new record replaces it, the text
// is copied to the first free backup entry "MolariSaveData.unreadable-<n>"
// (an earlier backup is never written over, and the same text is kept once),
// and the error "Cant deserialize!" names that entry.

#include <memory>
#include <string>

#include "game/state/ISaveEnvironment.h"
#include "game/state/ISaveProvider.h"

namespace Engine {
class Preferences;
class World;
}  // namespace Engine

namespace QuenbyKids::Molari::Saving {

class PreferencesSaveProvider final : public ISaveProvider {
public:
    static constexpr const char* SAVE_DATA_NAME = "MolariSaveData";
    static constexpr const char* BACKUP_PREFIX = "MolariSaveData.unreadable-";

    // On the current World's store and clock (what the injection binder makes).
    PreferencesSaveProvider();
    PreferencesSaveProvider(Engine::Preferences& preferences, std::shared_ptr<const ISaveEnvironment> environment);

    void Save(const IPlayerSave& save) override;
    std::shared_ptr<IPlayerSave> Load() override;

    // The backup entry holding `text`, kept now if no backup holds it yet.
    std::string KeepAside(const std::string& text);

private:
    Engine::Preferences& preferences_;
    std::shared_ptr<const ISaveEnvironment> environment_;
};

}  // namespace QuenbyKids::Molari::Saving
