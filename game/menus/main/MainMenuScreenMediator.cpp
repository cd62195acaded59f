/*
 * Leads from the start screen to the patient choice when play is clicked. The work sits in one
 * closure, which the curtain runs, or which runs at once when the world has no curtain. The
 * closure saves first and then switches the screens.
 */
#include "game/menus/main/MainMenuScreenMediator.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "game/shell/CurtainPanelView.h"
#include "game/state/ISaveManager.h"
#include "game/treatment/patients/SelectPatientScreenView.h"

namespace QuenbyKids::Molari::UI {

void MainMenuScreenMediator::Inject(Engine::Inject::Injector& in) { in.Get(saveManager_); }

void MainMenuScreenMediator::OnRegister() {
    View().OnPlayButtonClick.AddListener(this, &MainMenuScreenMediator::OnPlayButtonClicked);
}

void MainMenuScreenMediator::OnRemove() {
    View().OnPlayButtonClick.RemoveListener(this, &MainMenuScreenMediator::OnPlayButtonClicked);
}

void MainMenuScreenMediator::OnPlayButtonClicked() {
    // The closure holds a Ref to the view and a share of the save manager instead of this, so it
    // can still run after the mediator is gone.
    Engine::Ref<Views::MainMenuScreenView> view = View().SelfRef<Views::MainMenuScreenView>();
    std::shared_ptr<Saving::ISaveManager> saves = saveManager_;
    auto swap = [view, saves] {
        Views::MainMenuScreenView* start = view.Get();
        // A destroyed start screen ends the swap before anything is saved or shown.
        if (start == nullptr) return;
        if (saves) saves->Save();
        Views::SelectPatientScreenView* patients = start->SelectPatientScreen();
        start->Toggle(false);
        if (patients != nullptr)
            patients->Toggle(true);
        else
            Engine::Log::Error("MainMenuScreenMediator: the start screen has no patient-choice screen");
    };
    auto* curtain = Views::CurtainPanelView::Instance(GetWorld());
    if (curtain == nullptr) {
        swap();
        return;
    }
    curtain->Dispatch(swap, true);
}

}  // namespace QuenbyKids::Molari::UI
