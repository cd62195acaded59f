/*
 * Holds the state machine that the transition kinds share. IsValid arms the handler, NextFrameInit
 * calls the derived PrepareTransition a frame later, and once the screen is covered the derived
 * class reaches LoadAction through ContinueLoad, directly or after an ad. Three fields guard the
 * order: loadState the preparation, loadActionSet the load, and completed the callbacks that
 * arrive late. ContinueLoad does not finish the transition, so each LoadAction has to call
 * Complete itself.
 */
#include "framework/scenes/TransitionHandler.h"

#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/BrenkSettings.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/NextFrameCall.h"
#include "framework/views/ServiceFade.h"
#include "services/ads/AdsInterop.h"

namespace Brenk::SceneManagement {
namespace {

// Zero is a real duration and is kept; -1 gives the settings' value.
float OrSettings(float duration) { return duration < 0.0f ? BrenkSettings::settings().transition_duration : duration; }

}  // namespace

TransitionHandler::TransitionHandler(std::string scene, float duration)
    : fade_out_duration(OrSettings(duration)), fade_in_duration(OrSettings(duration)), target_scene(std::move(scene)) {}

TransitionHandler::~TransitionHandler() {
    // A handler dropped while it waits for an ad (a stop) must not be called afterwards.
    if (waitingForAds_)
        ADS::Core::AdsInterop::RemoveOnFullscreenAdVisibilityChanged(
            Delegate<bool>::Bind<&TransitionHandler::ContinueLoadAfterAdsOfferDone>(*this));
}

TransitionHandler& TransitionHandler::FadeInDuration(float in_fade) {
    fade_in_duration = OrSettings(in_fade);
    return *this;
}

TransitionHandler& TransitionHandler::FadeOutDuration(float out_fade) {
    fade_out_duration = OrSettings(out_fade);
    return *this;
}

TransitionHandler& TransitionHandler::VisibleLoading(bool visible) {
    visible_loading_ui = visible;
    return *this;
}

TransitionHandler& TransitionHandler::FadeColor(Engine::Color color) {
    fade_color = color;
    return *this;
}

TransitionHandler& TransitionHandler::HandleILoadable(bool handle_all_resources) {
    handle_loadables = handle_all_resources;
    return *this;
}

TransitionHandler& TransitionHandler::AllowScreenObscuredEvent(bool allow) {
    SceneLoaderBase::LogMessage("Set Wait of allowance to complete transition");
    allow_screen_obscured_event = allow;
    return *this;
}

TransitionHandler& TransitionHandler::AllowSceneActivation(bool allow) {
    SceneLoaderBase::LogMessage(std::string("Allow scene activation state changed to ") + (allow ? "True" : "False"));
    allow_done_transition = allow;
    return *this;
}

void TransitionHandler::Stop() {
    // The local pointer keeps the handler alive while Complete hands the loader back.
    std::shared_ptr<TransitionHandler> handler = SceneLoaderBase::GetTransitionHandler();
    if (!handler) return;
    SceneLoaderBase::LogMessage("Stop transition action");
    // The load ends first, so its routine cannot resume after Complete. The zero duration must
    // also be set before Complete, which reads it for the uncovering fade.
    handler->StopLoad();
    handler->FadeOutDuration(0.0f);
    handler->Complete();
}

// loadActionSet is left as it is, so a handler stopped in its load still counts as used.
void TransitionHandler::StopLoad() {
    if (loadAction.Valid()) CoroutineHandler::Stop(loadAction);
    loadAction = {};
}

void TransitionHandler::CompleteOffer(ISceneOffer&) {}

// More than a test: a true result also queues the start of the transition, so call it only to
// begin one.
bool TransitionHandler::IsValid() {
    if (target_scene.empty() || target_scene == SceneLoaderBase::none_scene) {
        SceneLoaderBase::LogMessage("Switch to Null scene is impossible!", true);
        return false;
    }
    if (loadActionSet) {
        SceneLoaderBase::LogMessage("The current transition is considered completed and cannot be reused.", true);
        return false;
    }
    loadState = loadStateWaitOfPrepare;
    // The queued action shares ownership, which keeps the handler alive until the next frame.
    std::shared_ptr<TransitionHandler> self = shared_from_this();
    NextFrameCall::Add(Action::From([self] { self->NextFrameInit(); }));
    return true;
}

void TransitionHandler::NextFrameInit() {
    // If IsValid succeeds twice before the next frame, two calls are queued. The first moves
    // loadState from 1 to 2, and the second finds 2 and is ignored.
    if (loadState != loadStateWaitOfPrepare) {
        SceneLoaderBase::LogMessage("The call init the scene transition, was ignored since init already started.");
        return;
    }
    loadState = loadStatePrepare;
    PrepareTransition();
}

void TransitionHandler::ScreenObscured() {
    if (!completed && allow_screen_obscured_event) SceneLoaderBase::ScreenObscured();
}

void TransitionHandler::CheckAllOffers(const std::string& current_scene) {
    if (completed) return;
    const OfferReply reply = SceneLoaderBase::CheckAllOffers(current_scene, target_scene);
    // ShownNoAds and Skipped both lead straight to the load. A kind that must treat ShownNoAds
    // differently asks the loader itself, as SimulationTransitionOffersHandler does.
    if (reply == OfferReply::ShowWithAds) WaitForAdsToClose();
    else ContinueLoad();
}

// The subscription does not keep the handler alive, so waitingForAds_ records that the destructor
// still has to remove it.
void TransitionHandler::WaitForAdsToClose() {
    waitingForAds_ = true;
    ADS::Core::AdsInterop::AddOnFullscreenAdVisibilityChanged(
        Delegate<bool>::Bind<&TransitionHandler::ContinueLoadAfterAdsOfferDone>(*this));
}

void TransitionHandler::ContinueLoadAfterAdsOfferDone(bool adsVisible) {
    // The event also reports an ad opening; the subscription stays until one closes.
    if (adsVisible) return;
    waitingForAds_ = false;
    // Removed before the load continues, so ads shown later do not call this handler again.
    ADS::Core::AdsInterop::RemoveOnFullscreenAdVisibilityChanged(
        Delegate<bool>::Bind<&TransitionHandler::ContinueLoadAfterAdsOfferDone>(*this));
    SceneLoaderBase::LogMessage("Continue transition after all offers done");
    ContinueLoad();
}

void TransitionHandler::ContinueLoad() {
    if (loadActionSet) {
        SceneLoaderBase::LogMessage(
            "The call to continue loading the scene, after processing the Scene Offers, was ignored since the load "
            "already started.");
        return;
    }
    if (completed) return;
    SceneLoaderBase::LogMessage("Start coroutine of Load scene resources");
    // Set before the start, so a call back into ContinueLoad from inside Start is already refused.
    loadActionSet = true;
    loadAction = CoroutineHandler::Start(LoadAction());
}

void TransitionHandler::ReportProgress(float percent) { SceneLoaderBase::ChangeLoadProgress(percent); }

Engine::Routine TransitionHandler::RunLoadables() {
    Engine::Routine loadables = SceneLoaderBase::LoadResourcesAction();
    if (loadables.Empty()) co_await Engine::NextFrame{};
    else co_await std::move(loadables);
}

void TransitionHandler::Complete() {
    // First: the covering fade, interrupted below, calls back into steps that must stay quiet now.
    completed = true;
    if (visible_loading_ui) ServiceFade::HideLoadingUI();
    ServiceFade::FadeScreen(0.0f, fade_out_duration, Action(), fade_color);
    SceneLoaderBase::CompleteTransition();
}

}  // namespace Brenk::SceneManagement
