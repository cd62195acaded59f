/*
 * Turns the popup's confirmation into the trip to the main menu, handed to the curtain as an
 * action or run at once when the world has no curtain. Backing out resumes the game and hides the
 * popup instead.
 */
#include "game/shell/GoHomeMediator.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "framework/audio/AudioController.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/GameSignals.h"
#include "game/shell/SceneLoader.h"

namespace QuenbyKids::Molari::UI {

void GoHomeMediator::Inject(Engine::Inject::Injector& in) {
    BaseScreenMediator::Inject(in);
    in.Get(goHomeSignal_);
    in.Get(fakeLoaderSignal_);
}

void GoHomeMediator::OnScreenRegister() {
    View().OnClick.AddListener(this, &GoHomeMediator::OnClick);
    View().OnPause.Dispatch(true);
    View().OnToggle.AddListener(this, &GoHomeMediator::OnToggle);
    View().Localize();
}

void GoHomeMediator::OnScreenRemove() {
    View().OnClick.RemoveListener(this, &GoHomeMediator::OnClick);
    View().OnToggle.RemoveListener(this, &GoHomeMediator::OnToggle);
}

void GoHomeMediator::OnClick() {
    if (goHomeSignal_) goHomeSignal_->Dispatch();
    if (PauseService) PauseService->Reset();
    auto* curtain = Views::CurtainPanelView::Instance(GetWorld());
    if (curtain == nullptr) {
        Engine::Log::Warning("GoHomeMediator: no curtain; going home at once");
        GoHome();
        return;
    }
    // The menu raises the curtain once it is in.
    curtain->Dispatch([this, alive = SelfRef()] {
        // Runs later, when the curtain reports down; the captured reference skips the switch if
        // this mediator is gone by then.
        if (alive) GoHome();
    }, false);
    // A listening curtain answers with Toggle(true), which leaves the pending action and its raise
    // flag as they are.
    if (fakeLoaderSignal_) fakeLoaderSignal_->Dispatch(true);
}

void GoHomeMediator::GoHome() {
    Brenk::AudioController::Release(Brenk::StreamGroup::MUSIC);
    Brenk::AudioController::PlaySound(HOME_MUSIC, Brenk::StreamGroup::MUSIC, 1.0f, true);
    Brenk::SceneLoader::SwitchToScene(Brenk::Scenes::main_menu);
}

void GoHomeMediator::GoBack() {
    if (PauseService) PauseService->Unpause();
    // Hiding through the view also dispatches OnPause(false) and unmutes the effects.
    View().Toggle(false);
}

}  // namespace QuenbyKids::Molari::UI
