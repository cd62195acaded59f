/*
 * Keeps the button subscribed to the toggle signal from registration to removal and passes each
 * value on to the view.
 */
#include "game/shell/GoHomeButtonMediator.h"

#include "engine/inject/Injector.h"
#include "game/shell/GameSignals.h"

namespace QuenbyKids::Molari::UI {

void GoHomeButtonMediator::Inject(Engine::Inject::Injector& in) { in.Get(toggleHomeButtonSignal_); }

void GoHomeButtonMediator::OnRegister() {
    if (toggleHomeButtonSignal_) toggleHomeButtonSignal_->AddListener(this, &GoHomeButtonMediator::ToggleButton);
}

void GoHomeButtonMediator::OnRemove() {
    if (isRemoved_) return;
    // Set before the listener is dropped, so a repeated call returns at the check above.
    isRemoved_ = true;
    if (toggleHomeButtonSignal_) toggleHomeButtonSignal_->RemoveListener(this, &GoHomeButtonMediator::ToggleButton);
}

}  // namespace QuenbyKids::Molari::UI
