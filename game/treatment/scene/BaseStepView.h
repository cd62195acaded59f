#pragma once
// The base of the treatment step views. A step view starts inactive; showing
// it activates its object (its mediator registers then, the first time, before
// StepStart) and starts the step; hiding it keeps the mediator.

#include <memory>

#include "engine/base/Owned.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "game/treatment/scene/IStepView.h"

namespace QuenbyKids::Molari::UI::Views {

class BaseStepView : public Engine::Inject::View, public IStepView {
public:
    // Activates (and on show starts) the step; a view whose object is going away is left alone.
    void Toggle(bool show) override;
    Engine::Inject::SignalSink<>& OnStepEnd() override { return onStepEnd_; }

    StepTypes StepType() const override = 0;
    void Init(std::shared_ptr<Saving::ISaveManager> saveManager) override = 0;
    virtual void StepStart() = 0;
    virtual void StepEnd() = 0;
    virtual void CheckProgress() = 0;

protected:
    // For the derived step's StepEnd: announces that the step is done.
    void DispatchStepEnd() { onStepEnd_.Dispatch(); }

    Engine::Inject::Signal<> onStepEnd_;
    std::shared_ptr<Saving::ISaveManager> saveManager_;
};

}  // namespace QuenbyKids::Molari::UI::Views
