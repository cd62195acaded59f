/*
 * Keeps each unlock as an integer preference and calls the flush request given at construction
 * after every write.
 */
#include "game/state/UnlockService.h"

#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/StaticState.h"

namespace QuenbyKids::Molari::Core::Services {

// Reads the running World at once, so the World must exist before this constructor runs.
UnlockService::UnlockService() : UnlockService(Brenk::StaticState::World().Prefs(), &Brenk::NextFrameCall::SavePrefs) {}

UnlockService::UnlockService(Engine::Preferences& preferences, std::function<void()> requestFlush)
    : preferences_(preferences), requestFlush_(std::move(requestFlush)) {}

// A missing entry reads as the default 0, so an unknown id counts as locked.
bool UnlockService::IsUnlocked(const std::string& id) const { return preferences_.GetInt(UnlockKey(id), 0) != 0; }

void UnlockService::Unlock(const std::string& id) {
    preferences_.SetInt(UnlockKey(id), 1);
    if (requestFlush_) requestFlush_();
}

}  // namespace QuenbyKids::Molari::Core::Services
