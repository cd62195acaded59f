#pragma once
// A part of a disease look that moves about on its own (a wandering microbe): the
// inner-window tools hit it rather than its place, and tell it so on every drag move
// while they stay over it.

#include "engine/inject/Signal.h"

namespace QuenbyKids::Molari::UI::Views {

class IInteractionRecieverPlace;

class IMovingDiseasePart {
public:
    using PartSignal = Engine::Inject::SignalSink<IMovingDiseasePart*>;

    virtual ~IMovingDiseasePart() = default;
    virtual PartSignal& OnToolEnter() = 0;
    virtual PartSignal& OnToolExit() = 0;
    virtual PartSignal& OnMovingPartDestroy() = 0;
    // The place of the part's disease.
    virtual IInteractionRecieverPlace* DiseaseContainer() const = 0;
    virtual void Remove() = 0;
    // A tool raises the part's enter with the part.
    virtual void DispatchToolEnter() = 0;
};

}  // namespace QuenbyKids::Molari::UI::Views
