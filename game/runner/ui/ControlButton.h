#pragma once
// The block of lane buttons: it passes each press to the race view listening to it.

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "game/runner/ui/IControlButton.h"
#include "game/runner/ui/IUIBasic.h"
#include "game/runner/views/ButtonAction.h"

namespace QuenbyKids::Runner::UI {

class IControlButtonListener;

class ControlButton : public Engine::Component, public IControlButton, public IUIBasic {
public:
    // A listener that is a component is not called once it is destroyed.
    void Subscribe(IControlButtonListener* listener) override;
    void OnClick(Views::ButtonAction action);
    void Hide() override;
    void Show() override;

private:
    IControlButtonListener* listener_ = nullptr;
    Engine::Ref<Engine::Component> listenerLife_;
    bool listenerIsComponent_ = false;
};

}  // namespace QuenbyKids::Runner::UI
