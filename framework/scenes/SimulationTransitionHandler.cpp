/*
 * Drives the whole transition from the covering fade's callback: PrepareTransition starts the
 * fade, ScreenGotObscured goes on at once or shows an ad first, and LoadAction finishes. Both
 * paths reach LoadAction through ContinueLoad, which refuses a second start. The target scene name
 * serves as a label; nothing here loads it.
 */
#include "framework/scenes/SimulationTransitionHandler.h"

#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/Utils.h"
#include "framework/views/ServiceFade.h"
#include "services/ads/AdsInterop.h"

namespace Brenk::SceneManagement {

SimulationTransitionHandler::SimulationTransitionHandler(Action screen_changed_, Action show_ads_, float override_duration)
    : TransitionHandler(std::string(kTargetScene), override_duration),
      show_ads(std::move(show_ads_)),
      screen_changed(std::move(screen_changed_)) {
    visible_loading_ui = false;
    handle_loadables = true;
    fade_color = Engine::Color{0, 0, 0, 1};
}

void SimulationTransitionHandler::PrepareTransition() {
    SceneLoaderBase::LogMessage("Prepare simulation transition without change scene");
    std::shared_ptr<TransitionHandler> self = shared_from_this();
    ServiceFade::FadeScreen(1.0f, fade_in_duration, Action::From([self, this] { ScreenGotObscured(); }), fade_color);
}

void SimulationTransitionHandler::ScreenGotObscured() {
    if (completed) return;
    ScreenObscured();
    // With no ad callback, or with a fullscreen ad already visible, the load goes on without
    // waiting.
    if (!show_ads || ADS::Core::AdsInterop::isFullscreenAdVisible()) {
        ContinueLoad();
        return;
    }
    // Subscribes before show_ads, so a visibility change raised inside that call is not missed.
    WaitForAdsToClose();
    show_ads();
}

Engine::Routine SimulationTransitionHandler::LoadAction() {
    const std::shared_ptr<TransitionHandler> self = shared_from_this();
    if (handle_loadables && SceneLoaderBase::IsResourcesAreWaiting()) {
        if (visible_loading_ui) ServiceFade::ShowLoadingUI();
        co_await RunLoadables();
    }
    while (!allow_done_transition) co_await Engine::NextFrame{};
    // Runs before the callback, so an exception from screen_changed cannot leave the screen
    // covered.
    Complete();
    SceneLoaderBase::LogMessage("Simulation call Screen Changed event");
    if (screen_changed) {
        try {
            screen_changed();
        } catch (...) {
            Utils::LogCurrentException(SceneLoaderBase::LogTag() + "On Screen Changed");
        }
    }
}

}  // namespace Brenk::SceneManagement
