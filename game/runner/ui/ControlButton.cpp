#include "game/runner/ui/ControlButton.h"

#include "engine/core/GameObject.h"
#include "game/runner/ui/IControlButtonListener.h"

namespace QuenbyKids::Runner::UI {

void ControlButton::OnClick(Views::ButtonAction action) {
    if (listener_ != nullptr) listener_->OnClick(action);
}

void ControlButton::Hide() { GetGameObject().SetActive(false); }

void ControlButton::Show() { GetGameObject().SetActive(true); }

}  // namespace QuenbyKids::Runner::UI
