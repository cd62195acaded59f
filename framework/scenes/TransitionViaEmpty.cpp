/*
 * Splits the work over two routines that use the loadAction handle in turn. SceneFaded starts
 * EmptySceneRoutine, which swaps in the empty scene, unloads the old one and asks the offers;
 * ContinueLoad then puts LoadAction in its place. current_scene carries the old scene's name
 * between the steps and must be read before the empty scene becomes active.
 */
#include "framework/scenes/TransitionViaEmpty.h"

#include <algorithm>

#include "engine/core/World.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/StaticState.h"
#include "framework/views/ServiceFade.h"

namespace Brenk::SceneManagement {

TransitionHandler& TransitionViaEmpty::AllowSceneActivation(bool allow) {
    TransitionHandler::AllowSceneActivation(allow);
    if (operation) operation->SetAllowSceneActivation(allow);
    return *this;
}

void TransitionViaEmpty::PrepareTransition() {
    SceneLoaderBase::LogMessage("Prepare transition via empty");
    std::shared_ptr<TransitionHandler> self = shared_from_this();
    ServiceFade::FadeScreen(1.0f, fade_in_duration, Action::From([self, this] { SceneFaded(); }), fade_color);
}

void TransitionViaEmpty::SceneFaded() {
    if (completed) return;
    ScreenObscured();
    if (visible_loading_ui) ServiceFade::ShowLoadingUI();
    ReportProgress(0.01f);
    current_scene = SceneLoaderBase::GetCurrentSceneName();
    // loadActionSet stays false here, so ContinueLoad can still start LoadAction. Keeping the
    // handle lets StopLoad end this first routine too.
    loadAction = CoroutineHandler::Start(EmptySceneRoutine());
}

Engine::Routine TransitionViaEmpty::EmptySceneRoutine() {
    const std::shared_ptr<TransitionHandler> self = shared_from_this();
    SceneLoaderBase::LogMessage("Load empty scene");
    Engine::SceneManager& scenes = StaticState::World().Scenes();
    Engine::Scene& empty = scenes.CreateScene(std::string(SceneLoaderBase::none_scene));
    // Activated before the unload, so the old scene is no longer the active one when it goes.
    scenes.SetActiveScene(empty);
    if (auto unload = scenes.UnloadSceneAsync(current_scene)) {
        while (!unload->IsDone()) {
            // Unloading fills the first half of the bar: 0.8 reports 0.4.
            ReportProgress(unload->Progress() * 0.5f);
            co_await Engine::NextFrame{};
        }
    }
    // The offers get the saved name, because the active scene is now the empty one.
    const OfferReply reply = SceneLoaderBase::CheckAllOffers(current_scene, target_scene);
    if (reply == OfferReply::ShowWithAds) {
        // The ad shows over a clear screen; the load covers it again.
        ServiceFade::SetAlpha(0.0f);
        WaitForAdsToClose();
    } else {
        ContinueLoad();
    }
}

Engine::Routine TransitionViaEmpty::LoadAction() {
    const std::shared_ptr<TransitionHandler> self = shared_from_this();
    // Covers the screen in one step, which matters after an ad, when EmptySceneRoutine had cleared
    // it.
    ServiceFade::SetAlpha(1.0f);
    if (handle_loadables) co_await RunLoadables();
    operation = SceneLoaderBase::LoadTargetScene(target_scene, Engine::LoadSceneMode::Single);
    if (!operation) co_return;
    operation->SetAllowSceneActivation(allow_done_transition);
    while (!operation->IsDone()) {
        // Loading starts at 0.6: a load at 0.5 reports 0.85, and from 0.8 upwards the value is 1.
        ReportProgress(std::min(operation->Progress() * 0.5f + 0.6f, 1.0f));
        co_await Engine::NextFrame{};
    }
    ReportProgress(1.0f);
    while (!allow_done_transition || !SceneLoaderBase::IsSceneActive(target_scene)) co_await Engine::NextFrame{};
    operation.reset();
    Complete();
}

}  // namespace Brenk::SceneManagement
