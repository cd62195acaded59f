#include "game/menus/parental/ParentalControlScreenMediator.h"

namespace QuenbyKids::Molari::UI {

void ParentalControlScreenMediator::Inject(Engine::Inject::Injector& in) {
    BaseScreenMediator::Inject(in);
    in.Get(ParentControlCheck);
    in.Get(ShowParentPanel);
    in.Get(Request);
}

void ParentalControlScreenMediator::OnScreenRegister() {
    View().OnFinished.AddListener(this, &ParentalControlScreenMediator::OnFinished);
    if (ShowParentPanel) ShowParentPanel->AddListener(this, &ParentalControlScreenMediator::Show);
}

void ParentalControlScreenMediator::OnScreenRemove() {
    if (_isRemoved) return;
    _isRemoved = true;
    View().OnFinished.RemoveListener(this, &ParentalControlScreenMediator::OnFinished);
    if (ShowParentPanel) ShowParentPanel->RemoveListener(this, &ParentalControlScreenMediator::Show);
}

void ParentalControlScreenMediator::Show() { View().Toggle(true); }

void ParentalControlScreenMediator::OnFinished(bool result) {
    View().Toggle(false);
    if (!ParentControlCheck) return;
    // Each waiting party hears this one result; one that asks again meanwhile keeps listening.
    ParentControlCheck->DispatchAndClear(result);
}

void ParentalControlScreenMediator::GoBack() {
    BaseScreenMediator::GoBack();
    View().Toggle(false);
    // No result goes out, so the listeners stay; the waiting action must not outlive the closed gate.
    if (Request) Request->Drop();
}

}  // namespace QuenbyKids::Molari::UI
