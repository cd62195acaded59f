/*
 * Turns the laser view's signals into calls on the audio controller. The mediator holds no state
 * of its own: OnRegister connects the signals, OnRemove disconnects the same ones, and the
 * handlers between them start or stop sounds.
 */
#include "game/treatment/minigames/UlcerToolMediator.h"

#include "framework/audio/AudioController.h"

namespace QuenbyKids::Molari::UI {

void UlcerToolMediator::OnRegister() {
    View().OnFirstTake.AddListener(this, &UlcerToolMediator::OnFirstTake);
    View().OnInteractionBegin().AddListener(this, &UlcerToolMediator::OnBeginHeal);
    View().OnInteractionEnd().AddListener(this, &UlcerToolMediator::OnEndHeal);
    // Putting the laser back shares the handler of a finished heal, so the loop also stops when a
    // heal is broken off.
    View().OnDeselected().AddListener(this, &UlcerToolMediator::OnEndHeal);
    View().OnStopSound().AddListener(this, &UlcerToolMediator::StopSound);
}

// Mirrors OnRegister pair for pair: a listener added there needs its removal here, or the signal
// would keep a listener that is gone.
void UlcerToolMediator::OnRemove() {
    View().OnFirstTake.RemoveListener(this, &UlcerToolMediator::OnFirstTake);
    View().OnInteractionBegin().RemoveListener(this, &UlcerToolMediator::OnBeginHeal);
    View().OnInteractionEnd().RemoveListener(this, &UlcerToolMediator::OnEndHeal);
    View().OnDeselected().RemoveListener(this, &UlcerToolMediator::OnEndHeal);
    View().OnStopSound().RemoveListener(this, &UlcerToolMediator::StopSound);
}

void UlcerToolMediator::OnFirstTake() { Brenk::AudioController::PlayVoice(FIRST_TAKE_VOICE, 1.0f, false); }

void UlcerToolMediator::OnBeginHeal(Views::ToolView*) {
    const float volume = Brenk::AudioController::GetGroupVolume(Brenk::StreamGroup::FX);
    Brenk::AudioController::PlaySound(HEAL_SOUND, Brenk::StreamGroup::FX, volume, true);
}

void UlcerToolMediator::OnEndHeal(Views::ToolView*) { StopSound(); }

// Acts on the whole FX group, not on the heal sound alone.
void UlcerToolMediator::StopSound() { Brenk::AudioController::Release(Brenk::StreamGroup::FX); }

}  // namespace QuenbyKids::Molari::UI
