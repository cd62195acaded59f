/*
 * Replaces the active scene behind a covered screen. The fade started by PrepareTransition calls
 * ChangeScene, which asks the offers, and the base then starts LoadAction at once or after an ad.
 * LoadAction and AllowSceneActivation share operation, so permission to activate can change in the
 * middle of a load.
 */
#include "framework/scenes/TransitionHandlerMain.h"

#include <algorithm>

#include "engine/core/World.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/StaticState.h"
#include "framework/views/ServiceFade.h"

namespace Brenk::SceneManagement {

TransitionHandler& TransitionHandlerMain::AllowSceneActivation(bool allow) {
    TransitionHandler::AllowSceneActivation(allow);
    if (operation) operation->SetAllowSceneActivation(allow);
    return *this;
}

void TransitionHandlerMain::PrepareTransition() {
    SceneLoaderBase::LogMessage("Prepare default transition");
    std::shared_ptr<TransitionHandler> self = shared_from_this();
    ServiceFade::FadeScreen(1.0f, fade_in_duration, Action::From([self, this] { ChangeScene(); }), fade_color);
}

void TransitionHandlerMain::ChangeScene() {
    if (completed) return;
    ScreenObscured();
    CheckAllOffers(SceneLoaderBase::GetCurrentSceneName());
}

Engine::Routine TransitionHandlerMain::LoadAction() {
    const std::shared_ptr<TransitionHandler> self = shared_from_this();
    if (visible_loading_ui) ServiceFade::ShowLoadingUI();
    ReportProgress(0.01f);
    if (handle_loadables) co_await RunLoadables();

    operation = SceneLoaderBase::LoadTargetScene(target_scene, Engine::LoadSceneMode::Single);
    if (!operation) co_return;  // the screen stays covered; the failure is told
    // Permission may have been withdrawn before the operation existed, so the current value is
    // passed on here.
    operation->SetAllowSceneActivation(allow_done_transition);
    while (!operation->IsDone()) {
        // A load at 0.5 reports 0.55, and from 0.95 upwards the value is capped at 1.
        ReportProgress(std::min(operation->Progress() + 0.05f, 1.0f));
        co_await Engine::NextFrame{};
    }
    ReportProgress(1.0f);
    while (!allow_done_transition || !SceneLoaderBase::IsActiveSceneNamed(target_scene)) co_await Engine::NextFrame{};
    // Dropped before Complete, so a later AllowSceneActivation no longer reaches the finished
    // load.
    operation.reset();
    Complete();
}

}  // namespace Brenk::SceneManagement
