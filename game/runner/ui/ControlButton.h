#pragma once
// The block of lane buttons: it passes each press to the race view listening to it.

#include "engine/core/Component.h"
#include "game/runner/ui/IControlButton.h"
#include "game/runner/ui/IUIBasic.h"
#include "game/runner/views/ButtonAction.h"

namespace QuenbyKids::Runner::UI {

class IControlButtonListener;

class ControlButton : public Engine::Component, public IControlButton, public IUIBasic {
public:
    void Subscribe(IControlButtonListener* listener) override { listener_ = listener; }
    void OnClick(Views::ButtonAction action);
    void Hide() override;
    void Show() override;

private:
    IControlButtonListener* listener_ = nullptr;
};

}  // namespace QuenbyKids::Runner::UI
