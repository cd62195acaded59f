/*
 * Stores the player record as XML text under one preferences key and builds a record from it
 * again. Load answers text it cannot read with a new record, after putting that text aside under a
 * numbered key, so that the next Save does not replace the only copy. Records made by Load share
 * this provider's environment.
 */
#include "game/state/PreferencesSaveProvider.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "game/state/PlayerSave.h"
#include "game/state/PlayerSaveSerializer.h"
#include "game/state/SaveError.h"
#include "game/state/WorldSaveEnvironment.h"

namespace QuenbyKids::Molari::Saving {

// Both arguments dereference the current world, so one must exist before this constructor runs.
PreferencesSaveProvider::PreferencesSaveProvider()
    : PreferencesSaveProvider(Engine::World::Current()->Prefs(),
                              std::make_shared<WorldSaveEnvironment>(*Engine::World::Current())) {}

PreferencesSaveProvider::PreferencesSaveProvider(Engine::Preferences& preferences,
                                                 std::shared_ptr<const ISaveEnvironment> environment)
    : preferences_(preferences), environment_(std::move(environment)) {}

void PreferencesSaveProvider::Save(const IPlayerSave& save) {
    const auto* record = dynamic_cast<const PlayerSave*>(&save);
    if (record == nullptr) throw SaveError("PlayerSave: only a PlayerSave record can be stored");
    const std::string text = PlayerSaveSerializer::Write(record->Data());
    preferences_.SetString(SAVE_DATA_NAME, text);
    // The text is already set when the flush fails; the throw tells the caller that it may not
    // have reached the store.
    if (!preferences_.Flush()) throw SaveError("PlayerSave: the preferences could not be written");
}

std::shared_ptr<IPlayerSave> PreferencesSaveProvider::Load() {
    const std::string text = preferences_.GetString(SAVE_DATA_NAME);
    if (text.empty()) return std::make_shared<PlayerSave>(environment_);
    auto result = PlayerSaveSerializer::Read(text, environment_->LocalTicksNow());
    switch (result.outcome) {
        case PlayerSaveSerializer::Outcome::Read:
            return std::make_shared<PlayerSave>(environment_, std::move(result.data));
        case PlayerSaveSerializer::Outcome::NilRoot:
            return std::make_shared<PlayerSave>(environment_);
        case PlayerSaveSerializer::Outcome::Unreadable:
            break;
    }
    // The next save writes over the text: keep it where the store keeps it for good.
    const std::string kept = KeepAside(text);
    Engine::Log::Error("Cant deserialize! (" + result.error + "); the stored text is kept as '" + kept + "'");
    return std::make_shared<PlayerSave>(environment_);
}

std::string PreferencesSaveProvider::KeepAside(const std::string& text) {
    // Takes the first free number, or one that already holds this text: with 1 and 2 taken by
    // other texts it uses 3, and loading the same text again finds 3 and adds no copy.
    for (int n = 1;; ++n) {
        const std::string key = BACKUP_PREFIX + std::to_string(n);
        if (!preferences_.HasKey(key)) {
            preferences_.SetString(key, text);
            return key;
        }
        if (preferences_.GetString(key) == text) return key;
    }
}

}  // namespace QuenbyKids::Molari::Saving
