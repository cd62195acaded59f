/*
 * Builds a fresh record from the given environment, sets its cure count and saves it through the
 * provider, without reading what was stored before.
 */
#include "game/shell/DeveloperStart.h"

#include "game/state/ISaveEnvironment.h"
#include "game/state/ISaveProvider.h"
#include "game/state/PlayerSave.h"

namespace QuenbyKids::Molari::Core {

void DeveloperStart::PrepareSave(Saving::ISaveProvider& provider, std::shared_ptr<const Saving::ISaveEnvironment> environment,
                                 std::int32_t cures) {
    Saving::PlayerSave save(std::move(environment));
    save.MutableData().TotalCures = cures;
    provider.Save(save);
}

}  // namespace QuenbyKids::Molari::Core
