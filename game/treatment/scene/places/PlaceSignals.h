#pragma once
// The four signals every place makes when it is made, with the raise operations the
// tools and receivers call. Places hold one and hand out its sinks.

#include "engine/base/Owned.h"
#include "engine/inject/Signal.h"

namespace QuenbyKids::Molari::UI::Views {

class IInteractionReciever;
class IInteractionRecieverPlace;

class PlaceSignals {
public:
    Engine::Owned<PlaceSignals, Engine::Inject::Signal<IInteractionReciever*>> OnToolEnter;
    Engine::Owned<PlaceSignals, Engine::Inject::Signal<IInteractionReciever*>> OnToolExit;
    Engine::Owned<PlaceSignals, Engine::Inject::Signal<>> OnEndInteraction;
    Engine::Owned<PlaceSignals, Engine::Inject::Signal<IInteractionRecieverPlace*, float>> OnProgressChanged;

    void DispatchToolEnter(IInteractionReciever* receiver) { OnToolEnter.Dispatch(receiver); }
    void DispatchToolExit(IInteractionReciever* receiver) { OnToolExit.Dispatch(receiver); }
    void DispatchEndInteraction() { OnEndInteraction.Dispatch(); }
    void RemoveEndInteractionListeners() { OnEndInteraction.RemoveAllListeners(); }
    void DispatchProgressChanged(IInteractionRecieverPlace* place, float amount) { OnProgressChanged.Dispatch(place, amount); }
};

}  // namespace QuenbyKids::Molari::UI::Views
