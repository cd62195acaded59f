#pragma once
// The home button's mediator: ToggleHomeButtonSignal shows or hides the button.

#include <memory>

#include "engine/inject/Mediator.h"
#include "game/shell/GoHomeButtonView.h"

namespace QuenbyKids::Molari::Core {
class ToggleHomeButtonSignal;
}

namespace QuenbyKids::Molari::UI {

class GoHomeButtonMediator final : public Engine::Inject::Mediator<Views::GoHomeButtonView> {
public:
    void Inject(Engine::Inject::Injector& in) override;
    void ToggleButton(bool show) { View().Toggle(show); }

protected:
    void OnRegister() override;
    // Once only, however it is reached.
    void OnRemove() override;

private:
    std::shared_ptr<Core::ToggleHomeButtonSignal> toggleHomeButtonSignal_;
    bool isRemoved_ = false;
};

}  // namespace QuenbyKids::Molari::UI
