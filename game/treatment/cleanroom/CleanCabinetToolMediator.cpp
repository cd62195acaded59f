/*
 * Ties the mop's sound signals to the audio controller for as long as the mediator is registered.
 */
#include "game/treatment/cleanroom/CleanCabinetToolMediator.h"

#include "framework/audio/AudioController.h"

namespace QuenbyKids::Molari::UI {

void CleanCabinetToolMediator::OnRegister() {
    View().OnPlaySound().AddListener(this, &CleanCabinetToolMediator::OnPlaySound);
    View().OnStopSound().AddListener(this, &CleanCabinetToolMediator::OnStopSound);
}

// Mirrors OnRegister pair by pair; a listener left behind would still point at this mediator. Stop
// requests are heard but change nothing.
void CleanCabinetToolMediator::OnRemove() {
    View().OnPlaySound().RemoveListener(this, &CleanCabinetToolMediator::OnPlaySound);
    View().OnStopSound().RemoveListener(this, &CleanCabinetToolMediator::OnStopSound);
}

void CleanCabinetToolMediator::OnPlaySound() { Brenk::AudioController::PlaySound(MOP_SOUND, Brenk::StreamGroup::FX, 1.0f, false); }

}  // namespace QuenbyKids::Molari::UI
