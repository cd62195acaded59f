/*
 * Plays the click sound for as long as the mediator is registered; removal must name the same
 * object and method as the registration did.
 */
#include "game/treatment/minigames/MicrobeMediator.h"

#include "framework/audio/AudioController.h"

namespace QuenbyKids::Molari::UI {

void MicrobeMediator::OnRegister() { View().OnMicrobeClick.AddListener(this, &MicrobeMediator::OnMicrobeClick); }

void MicrobeMediator::OnRemove() { View().OnMicrobeClick.RemoveListener(this, &MicrobeMediator::OnMicrobeClick); }

void MicrobeMediator::OnMicrobeClick() { Brenk::AudioController::PlaySound(CLICK_SOUND, Brenk::StreamGroup::FX, 1.0f, false); }

}  // namespace QuenbyKids::Molari::UI
