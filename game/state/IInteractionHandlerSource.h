#pragma once
// Where a tool record finds the handler of its class: the treatment scene's
// context, which holds one handler per kind for the scene.

#include <memory>

#include "game/state/IInteractionsHandler.h"

namespace QuenbyKids::Molari::Core {

class IInteractionHandlerSource {
public:
    virtual ~IInteractionHandlerSource() = default;
    // The scene's handler of that kind; null when the scene has none.
    virtual std::shared_ptr<IInteractionsHandler> InteractionHandlerOf(InteractionTypes type) = 0;
};

}  // namespace QuenbyKids::Molari::Core
