/*
 * Adds sound and confetti to the gift box by listening to the animation events on the view's
 * object. Registration and removal are paired, and the handlers run in the order in which the
 * animation raises its events.
 */
#include "game/menus/rewards/GiftMediator.h"

#include <string>
#include <vector>

#include "engine/animation/AnimationEvents.h"
#include "engine/core/GameObject.h"
#include "engine/inject/Injector.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/AudioHandler.h"
#include "game/shell/GameSignals.h"

namespace QuenbyKids::Molari::UI {

void GiftMediator::Inject(Engine::Inject::Injector& in) { in.Get(needConfetti_); }

void GiftMediator::OnRegister() {
    auto& events = Engine::AnimationEvents::On(View().GetGameObject());
    events.Register("OnGiftRevealed", *this, &GiftMediator::OnGiftRevealed);
    events.Register("OnOpened", *this, &GiftMediator::OnOpened);
}

void GiftMediator::OnRemove() {
    // Unregisters by this object, while the view registers its own handlers for the same event
    // names under itself. A component that is already gone is skipped.
    if (auto* events = View().GetGameObject().GetComponent<Engine::AnimationEvents>()) events->Unregister(*this);
}

void GiftMediator::OnGiftRevealed() { Brenk::AudioController::PlaySound(REVEAL_SOUND, Brenk::StreamGroup::FX, 1.0f, false); }

// The voice list is built on the first call and reused. The confetti request is optional: without
// the signal only the voice plays.
void GiftMediator::OnOpened() {
    static const std::vector<std::string> voices = {"46", "577"};
    Brenk::Audio::AudioControllerBase::PlayRandom(voices).Group(static_cast<int>(Brenk::StreamGroup::VOICE)).Volume(1.0f).Loop(false).Play();
    if (needConfetti_) needConfetti_->Dispatch();
}

}  // namespace QuenbyKids::Molari::UI
