#pragma once
// A treatment interaction handler with the operation the mouth, the mini-games and the
// clean room call when a tool enters a receiver it may cure: the game-wide interface
// knows neither receivers nor tool views.

#include "game/state/IInteractionsHandler.h"

namespace QuenbyKids::Molari::UI {

namespace Views {
class IInteractionReciever;
class ToolView;
}  // namespace Views

class IInteractionsHandler : public Core::IInteractionsHandler {
public:
    // Starts the cure of the receiver with the tool; callers check that the tool may cure it.
    virtual void OnToolEnter(Views::IInteractionReciever& receiver, Views::ToolView& tool) = 0;
};

}  // namespace QuenbyKids::Molari::UI
