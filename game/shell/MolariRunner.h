#pragma once

#include "game/shell/Runner.h"

namespace QuenbyKids::Molari::Core {

// The game's start-up object: its root context is a MainGameContext.
class Runner final : public Quenby::Core::Runner {
protected:
    std::unique_ptr<Quenby::Core::MainContext> CreateMainContext() override;
};

}  // namespace QuenbyKids::Molari::Core
