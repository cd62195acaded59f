/*
 * Reacts to the panel's three signals and holds no game state of its own. The start and finish
 * handlers form a pair around a run, for the banner as well as the event log, while the particle
 * request arrives separately, before the finish. Listeners are added and removed in matching sets.
 */
#include "game/treatment/minigames/MicrobeMinigamePanelMediator.h"

#include <array>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/inject/Injector.h"
#include "framework/audio/AudioController.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IRandomSource.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/RandomPick.h"
#include "services/adsfacade/AdsManager.h"
#include "services/analytics/IAnalyticsService.h"

namespace QuenbyKids::Molari::UI {

namespace {
// Adding a voice here is enough, since the pick takes its range from the array's size.
constexpr std::array<const char*, 2> OPEN_VOICES{"234", "240"};
}

void MicrobeMinigamePanelMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(analytics_);
    in.Get(mainContext_);
    in.Get(context_);
    in.Get(random_);
}

void MicrobeMinigamePanelMediator::OnRegister() {
    View().OnStart().AddListener(this, &MicrobeMinigamePanelMediator::OnOpen);
    View().OnFinish().AddListener(this, &MicrobeMinigamePanelMediator::OnFinish);
    View().NeedParticlesSignal.AddListener(this, &MicrobeMinigamePanelMediator::OnNeedParticles);
}

void MicrobeMinigamePanelMediator::OnRemove() {
    View().OnStart().RemoveListener(this, &MicrobeMinigamePanelMediator::OnOpen);
    View().OnFinish().RemoveListener(this, &MicrobeMinigamePanelMediator::OnFinish);
    View().NeedParticlesSignal.RemoveListener(this, &MicrobeMinigamePanelMediator::OnNeedParticles);
}

void MicrobeMinigamePanelMediator::LogEvent(const char* name) {
    eventLog_.Log(analytics_.get(), mainContext_.get(), name);
}

void MicrobeMinigamePanelMediator::OnOpen() {
    Brenk::AdsManager::HideSmallBanner();
    LogEvent(START_EVENT);
    // Without a random source the first voice is played, so the opening is never silent for lack
    // of one.
    const std::size_t pick = random_ ? RandomIndex(*random_, OPEN_VOICES.size()) : 0;
    Brenk::AudioController::PlayVoice(OPEN_VOICES[pick], 1.0f, false);
}

void MicrobeMinigamePanelMediator::OnFinish() {
    Brenk::AdsManager::ShowSmallBanner(Engine::BannerPosition::Undefined);
    LogEvent(COMPLETE_EVENT);
}

void MicrobeMinigamePanelMediator::OnNeedParticles(Engine::Vec2 position) {
    Engine::ParticleSystem* effect = context_ ? context_->HealEffect() : nullptr;
    if (effect == nullptr) return;
    // The context's effect is reused for each request, so it is stopped and moved before it plays
    // again.
    effect->Stop(false);
    Engine::Transform& at = effect->GetGameObject().GetTransform();
    // Only x and y come from the signal; the effect keeps its own z and with it its depth in the
    // scene.
    at.SetPosition(Engine::Vec3(position.x, position.y, at.Position().z));
    effect->Play();
}

}  // namespace QuenbyKids::Molari::UI
