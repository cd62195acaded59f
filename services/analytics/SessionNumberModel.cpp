/*
 * Reads and advances the session counter straight in the World's preferences, with no copy held
 * here, so a reader sees a new number at once.
 */
#include "services/analytics/SessionNumberModel.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/StaticState.h"

namespace QuenbyKids::Molari::Core::Services {

std::int32_t SessionNumberModel::SessionNumber() const {
    return Brenk::StaticState::World().Prefs().GetInt(kPrefsKey, 1);
}

// With nothing stored, 0 + 1 stores 1, which is also what SessionNumber gives before any start;
// the second start stores 2.
void SessionNumberModel::OnStartNewSession() {
    auto& prefs = Brenk::StaticState::World().Prefs();
    const std::int32_t stored = prefs.GetInt(kPrefsKey, 0);
    // A damaged store must not wrap the count into negatives.
    const std::int32_t next = stored < std::numeric_limits<std::int32_t>::max() ? stored + 1 : stored;
    prefs.SetInt(kPrefsKey, next);
    Brenk::NextFrameCall::SavePrefs();
}

}  // namespace QuenbyKids::Molari::Core::Services
