/*
 * Turns the puzzle panel's back request into a curtain transition. The hide callback goes to the
 * curtain, and the loader signal gets true right after that request and false when the callback
 * runs. With no curtain the panel hides at once. The view listens from OnRegister until OnRemove.
 */
#include "game/treatment/toys/PuzzlePanelMediator.h"

#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/base/Ref.h"
#include "game/shell/CurtainPanelView.h"

namespace QuenbyKids::Molari::UI {

void PuzzlePanelMediator::Inject(Engine::Inject::Injector& in) {
    Mediator::Inject(in);
    in.Get(fakeLoaderSignal_);
}

void PuzzlePanelMediator::OnRegister() { View().OnBackButtonClick.AddListener(this, &PuzzlePanelMediator::OnBackButtonClick); }

void PuzzlePanelMediator::OnRemove() { View().OnBackButtonClick.RemoveListener(this, &PuzzlePanelMediator::OnBackButtonClick); }

void PuzzlePanelMediator::OnBackButtonClick() {
    Engine::Ref<Views::PuzzlePanelView> view = View().SelfRef<Views::PuzzlePanelView>();
    auto fakeLoader = fakeLoaderSignal_;
    // Holds a Ref and a shared signal instead of this, so it does not need the mediator when it
    // runs, and a panel already gone is skipped.
    auto hide = [view, fakeLoader] {
        if (Views::PuzzlePanelView* panel = view.Get()) panel->Toggle(false);
        if (fakeLoader) fakeLoader->Dispatch(false);
    };
    Views::CurtainPanelView* curtain = Views::CurtainPanelView::Instance(View().GetWorld());
    if (curtain == nullptr) {
        hide();
        return;
    }
    curtain->Dispatch(hide, true);
    if (fakeLoaderSignal_) fakeLoaderSignal_->Dispatch(true);
}

}  // namespace QuenbyKids::Molari::UI
