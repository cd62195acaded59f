/*
 * Covers the screen, asks the offers and lets the reply pick the path: load at once, wait for an
 * ad, or put an offer scene on top. target_scene starts equal to transition_name, and a difference
 * between them tells LoadAction that a redirect has to be undone. On the offer scene path the
 * first routine ends with the screen clear, and the handler then rests until CompleteOffer covers
 * the screen again and starts LoadAction.
 */
#include "framework/scenes/SimulationTransitionOffersHandler.h"

#include "engine/core/World.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/SimulationTransitionHandler.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"
#include "framework/views/ServiceFade.h"
#include "services/analytics/AnalyticsManager.h"

namespace Brenk::SceneManagement {

// The base is initialised first and takes a copy of name, so the move into transition_name can
// come last.
SimulationTransitionOffersHandler::SimulationTransitionOffersHandler(std::string name, Action changed, float override_duration)
    : TransitionHandler(name, override_duration), screen_changed(std::move(changed)), transition_name(std::move(name)) {
    visible_loading_ui = false;
    handle_loadables = true;
    fade_color = Engine::Color{0, 0, 0, 1};
}

void SimulationTransitionOffersHandler::PrepareTransition() {
    SceneLoaderBase::LogMessage("Prepare simulation transition without change scene");
    std::shared_ptr<TransitionHandler> self = shared_from_this();
    ServiceFade::FadeScreen(1.0f, fade_in_duration, Action::From([self, this] { ScreenGotObscured(); }), fade_color);
}

void SimulationTransitionOffersHandler::ScreenGotObscured() {
    // Complete interrupts the covering fade, which may then call back here after the transition
    // has ended.
    if (completed) return;
    ScreenObscured();
    // The transition's own name stands in for the current scene, and the fixed simulation name for
    // the target.
    const OfferReply reply =
        SceneLoaderBase::CheckAllOffers(transition_name, std::string(SimulationTransitionHandler::kTargetScene));
    switch (reply) {
        case OfferReply::ShownNoAds:
            // Marks the load as started while the offer's scene is still loading, so ContinueLoad
            // is refused until OfferSceneRoutine clears the flag.
            loadActionSet = true;
            loadAction = CoroutineHandler::Start(OfferSceneRoutine());
            break;
        case OfferReply::ShowWithAds: WaitForAdsToClose(); break;
        case OfferReply::Skipped: ContinueLoad(); break;
    }
}

Engine::Routine SimulationTransitionOffersHandler::OfferSceneRoutine() {
    const std::shared_ptr<TransitionHandler> self = shared_from_this();
    if (visible_loading_ui) ServiceFade::ShowLoadingUI();
    SceneLoaderBase::LogMessage("Load Offer scene: " + target_scene);
    Engine::SceneManager& scenes = StaticState::World().Scenes();
    std::shared_ptr<Engine::AsyncOperation> load =
        scenes.SceneExistsInBuild(target_scene) ? scenes.LoadSceneAsync(target_scene, Engine::LoadSceneMode::Additive)
                                                : nullptr;
    // With no scene to show, the load routine runs inside this one. loadActionSet stays true, so a
    // later ContinueLoad is refused.
    if (!load) {
        co_await LoadAction();
        co_return;
    }
    while (!load->IsDone()) co_await Engine::NextFrame{};
    if (Engine::Scene* scene = scenes.GetSceneByName(target_scene)) scenes.SetActiveScene(*scene);
    ServiceFade::HideLoadingUI();
    // The offer's scene shows until the offer completes; then the load routine may start.
    loadActionSet = false;
    // The handle is dropped as well, so a stop while the offer shows finds no routine to end.
    loadAction = {};
    ServiceFade::FadeScreen(0.0f, fade_out_duration, Action());
}

void SimulationTransitionOffersHandler::CompleteOffer(ISceneOffer&) {
    SceneLoaderBase::LogMessage("Complete offer");
    std::shared_ptr<TransitionHandler> self = shared_from_this();
    // ContinueLoad waits for the fade's callback, so the offer's scene is unloaded behind a
    // covered screen.
    ServiceFade::FadeScreen(1.0f, fade_in_duration, Action::From([self, this] { ContinueLoad(); }));
}

Engine::Routine SimulationTransitionOffersHandler::LoadAction() {
    const std::shared_ptr<TransitionHandler> self = shared_from_this();
    Engine::SceneManager& scenes = StaticState::World().Scenes();
    // With transition_name "Level" and target_scene "Gift", Gift is unloaded and target_scene
    // becomes "Level" again. Without a redirect the two are equal and nothing is unloaded.
    if (target_scene != transition_name) {
        if (auto unload = scenes.GetSceneByName(target_scene) != nullptr ? scenes.UnloadSceneAsync(target_scene) : nullptr)
            while (!unload->IsDone()) co_await Engine::NextFrame{};
        target_scene = transition_name;
    }
    if (handle_loadables && SceneLoaderBase::IsResourcesAreWaiting()) {
        if (visible_loading_ui) ServiceFade::ShowLoadingUI();
        co_await RunLoadables();
    }
    while (!allow_done_transition) co_await Engine::NextFrame{};
    AnalyticsManager::Log(AnalyticsEvents::LogScreen, transition_name);
    Complete();
    SceneLoaderBase::LogMessage("Simulation call Screen Changed event");
    if (screen_changed) {
        // The transition is already complete here, so a throwing callback is logged and the
        // routine ends normally.
        try {
            screen_changed();
        } catch (...) {
            Utils::LogCurrentException(SceneLoaderBase::LogTag() + "On Screen Changed");
        }
    }
}

}  // namespace Brenk::SceneManagement
