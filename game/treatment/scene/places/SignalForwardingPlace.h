#pragma once
// The part of a place every kind shares: it makes its four signals and hands out their
// sinks, and the tools' and receivers' raise calls go straight to them.

#include "engine/inject/Signal.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/places/PlaceSignals.h"

namespace QuenbyKids::Molari::UI::Views {

class SignalForwardingPlace : public IInteractionRecieverPlace {
public:
    Engine::Inject::SignalSink<IInteractionRecieverPlace*, float>& OnProgressChanged() override { return signals_.OnProgressChanged; }
    Engine::Inject::SignalSink<IInteractionReciever*>& OnToolEnter() override { return signals_.OnToolEnter; }
    Engine::Inject::SignalSink<IInteractionReciever*>& OnToolExit() override { return signals_.OnToolExit; }
    Engine::Inject::SignalSink<>& OnEndInteraction() override { return signals_.OnEndInteraction; }
    void DispatchToolEnter(IInteractionReciever* receiver) override { signals_.DispatchToolEnter(receiver); }
    void DispatchToolExit(IInteractionReciever* receiver) override { signals_.DispatchToolExit(receiver); }
    void DispatchEndInteraction() override { signals_.DispatchEndInteraction(); }

protected:
    PlaceSignals signals_;
};

}  // namespace QuenbyKids::Molari::UI::Views
