/*
 * Turns the panel's signals into sound, banner, log and particle work, keeping no game state
 * beyond the handle of the pending voice step. Inject must have filled the three services before
 * the handlers use them, and OnRegister and OnRemove add and remove the same four listeners. The
 * healed count starts a chain in which each voice line's returned length sets when the next one is
 * spoken, so only one step waits at a time.
 */
#include "game/treatment/minigames/UlcersMinigameMediator.h"

#include <utility>

#include "engine/ads/AdTypes.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/tween/TweenSystem.h"
#include "framework/audio/AudioController.h"
#include "game/shell/MainGameContext.h"
#include "game/treatment/scene/GameUIContext.h"
#include "services/adsfacade/AdsManager.h"
#include "services/analytics/IAnalyticsService.h"

namespace QuenbyKids::Molari::UI {

void UlcersMinigameMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(analytics_);
    in.Get(mainContext_);
    in.Get(context_);
}

// Picks among three forms: 1 gives "2366", 2 to 4 give "2367" and 5 to 9 give "2368". Zero or less
// would fall into the middle form, but OnHeal turns those counts away first.
const char* UlcersMinigameMediator::NounVoice(int count) {
    if (count == 1) return "2366";
    return count <= 4 ? "2367" : "2368";
}

void UlcersMinigameMediator::OnRegister() {
    View().OnFinish().AddListener(this, &UlcersMinigameMediator::OnFinish);
    View().OnHealUlcer.AddListener(this, &UlcersMinigameMediator::OnHeal);
    View().OnStart().AddListener(this, &UlcersMinigameMediator::OnStart);
    View().NeedParticleSignal.AddListener(this, &UlcersMinigameMediator::OnNeedParticles);
}

void UlcersMinigameMediator::OnRemove() {
    View().OnFinish().RemoveListener(this, &UlcersMinigameMediator::OnFinish);
    View().OnHealUlcer.RemoveListener(this, &UlcersMinigameMediator::OnHeal);
    View().OnStart().RemoveListener(this, &UlcersMinigameMediator::OnStart);
    View().NeedParticleSignal.RemoveListener(this, &UlcersMinigameMediator::OnNeedParticles);
    // The waiting step captures this mediator, so it must not fire once the listeners are gone.
    voice_.Kill();
}

void UlcersMinigameMediator::LogEvent(const char* name) {
    eventLog_.Log(analytics_.get(), mainContext_.get(), name);
}

void UlcersMinigameMediator::OnStart() {
    Brenk::AdsManager::HideSmallBanner();
    LogEvent(START_EVENT);
}

void UlcersMinigameMediator::OnFinish() {
    Brenk::AdsManager::ShowSmallBanner(Engine::BannerPosition::Undefined);
    Brenk::AudioController::Release(Brenk::StreamGroup::VOICE);
    Brenk::AudioController::PlayVoice(FINISH_VOICE, 1.0f, false);
    LogEvent(COMPLETE_EVENT);
}

void UlcersMinigameMediator::OnNeedParticles(Engine::Vec2 position) {
    Engine::ParticleSystem* effect = context_ ? context_->HealEffect() : nullptr;
    if (effect == nullptr) return;
    // One effect serves each request, so it is stopped, moved and started again; a request during
    // playback cuts the earlier burst short. Its own z is kept because the signal carries only x
    // and y.
    effect->Stop(false);
    Engine::Transform& at = effect->GetGameObject().GetTransform();
    at.SetPosition(Engine::Vec3(position.x, position.y, at.Position().z));
    effect->Play();
}

void UlcersMinigameMediator::OnHeal(int count) {
    // A run that found no spot reports 0 and gets no count lines.
    if (count < 1 || count > 9) return;
    voice_.Kill();
    Brenk::AudioController::Release(Brenk::StreamGroup::VOICE);
    const float first = static_cast<float>(Brenk::AudioController::PlayVoice(HEALED_VOICE, 1.0f, false));
    // For three healed ulcers the chain is "2315", then 2356 + 3 = "2359", then the noun "2367".
    SayLater(first, std::to_string(COUNT_VOICE_BASE + count), NounVoice(count));
}

void UlcersMinigameMediator::SayLater(float seconds, std::string line, std::string next) {
    Engine::GameObject& panel = View().GetGameObject();
    // A later step is scheduled only by the callback of the one before, so killing this single
    // handle ends the whole rest of the chain.
    voice_ = Engine::TweenSystem::For(panel.GetWorld())
                 .DelayedCall(seconds,
                              [this, line = std::move(line), next = std::move(next)] {
                                  const float left = static_cast<float>(Brenk::AudioController::PlayVoice(line, 1.0f, false));
                                  if (next.empty()) {
                                      voice_ = Engine::Tween();
                                      return;
                                  }
                                  // The empty third argument marks the noun as the last line,
                                  // which stops the chain at the check above.
                                  SayLater(left, next, std::string());
                              })
                 .SetUnscaledTime()
                 .SetLink(panel);
}

}  // namespace QuenbyKids::Molari::UI
