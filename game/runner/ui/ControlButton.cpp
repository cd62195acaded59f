/*
 * Passes presses to one listener, a later Subscribe replacing the earlier one, and shows or hides
 * the block by switching its game object.
 */
#include "game/runner/ui/ControlButton.h"

#include "engine/core/GameObject.h"
#include "game/runner/ui/IControlButtonListener.h"

namespace QuenbyKids::Runner::UI {

void ControlButton::Subscribe(IControlButtonListener* listener) {
    listener_ = listener;
    // The cast separates component listeners, watched through a Ref, from plain ones, which must
    // outlive their subscription.
    auto* component = dynamic_cast<Engine::Component*>(listener);
    listenerIsComponent_ = component != nullptr;
    listenerLife_ = component != nullptr ? component->SelfRef() : Engine::Ref<Engine::Component>{};
}

void ControlButton::OnClick(Views::ButtonAction action) {
    if (listener_ == nullptr || (listenerIsComponent_ && !listenerLife_)) return;
    listener_->OnClick(action);
}

void ControlButton::Hide() { GetGameObject().SetActive(false); }

void ControlButton::Show() { GetGameObject().SetActive(true); }

}  // namespace QuenbyKids::Runner::UI
