#pragma once
// A treatment step view: the step it shows, its save manager, shown or hidden,
// and its end. The context finds every one under its view, inactive ones too.

#include <memory>

#include "engine/inject/Signal.h"
#include "game/state/StepTypes.h"

namespace QuenbyKids::Molari::Saving {
class ISaveManager;
}

namespace QuenbyKids::Molari::UI::Views {

class IStepView {
public:
    virtual ~IStepView() = default;
    virtual StepTypes StepType() const = 0;
    virtual void Init(std::shared_ptr<Saving::ISaveManager> saveManager) = 0;
    virtual void Toggle(bool show) = 0;
    // Raised by the step when it is done.
    virtual Engine::Inject::SignalSink<>& OnStepEnd() = 0;
};

}  // namespace QuenbyKids::Molari::UI::Views
