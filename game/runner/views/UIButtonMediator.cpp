/*
 * Ties OnClick to the view's ClickSignal between registration and removal; each click dispatches
 * the action read from the view at that moment, or nothing while Signal is null.
 */
#include "game/runner/views/UIButtonMediator.h"

#include "engine/inject/Injector.h"

namespace QuenbyKids::Runner::Views {

void UIButtonMediator::Inject(Engine::Inject::Injector& in) { in.Get(Signal); }

void UIButtonMediator::OnRegister() { View().ClickSignal.AddListener(this, &UIButtonMediator::OnClick); }

void UIButtonMediator::OnRemove() { View().ClickSignal.RemoveListener(this, &UIButtonMediator::OnClick); }

void UIButtonMediator::OnClick() {
    if (Signal) Signal->Dispatch(View().GetButtonAction());
}

}  // namespace QuenbyKids::Runner::Views
