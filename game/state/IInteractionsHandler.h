#pragma once
// The treatment's handler of one kind of interaction (hold, scrub, swipe). A
// tool record points at the handler of its class while a treatment scene runs.
// The treatment adds the operations that take its receiver and tool views.

#include "engine/core/GameObject.h"
#include "game/state/InteractionTypes.h"

namespace QuenbyKids::Molari::Core {

class IInteractionsHandler {
public:
    virtual ~IInteractionsHandler() = default;
    virtual InteractionTypes InteractionType() const = 0;
    // The scene object the handler's routines run on.
    virtual Engine::GameObject* ParentObject() const = 0;
    virtual void Init() = 0;
    virtual void StopHandler() = 0;
    virtual void StopInteraction() = 0;
};

}  // namespace QuenbyKids::Molari::Core
