/*
 * Supplies the game's own root context, passing the runner itself as its view.
 */
#include "game/shell/MolariRunner.h"

#include "game/shell/MainGameContext.h"

namespace QuenbyKids::Molari::Core {

std::unique_ptr<Quenby::Core::MainContext> Runner::CreateMainContext() {
    return std::make_unique<MainGameContext>(this);
}

}  // namespace QuenbyKids::Molari::Core
