#pragma once
// The parental gate's mediator. A gate request (ShowParentPanelSignal) shows the
// popup; a digit press hides it and sends the result on ParentControlCheckSignal,
// then clears that signal's listeners so each waiting party hears one result only.
// The back action hides it without a result and drops the waiting action.

#include <memory>

#include "engine/inject/Injector.h"
#include "game/menus/parental/ParentalControlScreenView.h"
#include "game/shell/BaseScreenMediator.h"
#include "game/shell/GameSignals.h"
#include "game/shell/ParentControlRequest.h"

namespace QuenbyKids::Molari::UI {

class ParentalControlScreenMediator final : public BaseScreenMediator<Views::ParentalControlScreenView> {
public:
    void Inject(Engine::Inject::Injector& in) override;

    std::shared_ptr<Core::ParentControlCheckSignal> ParentControlCheck;
    std::shared_ptr<Core::ShowParentPanelSignal> ShowParentPanel;
    std::shared_ptr<Core::ParentControlRequest> Request;

protected:
    void OnScreenRegister() override;
    void OnScreenRemove() override;
    void GoBack() override;

private:
    void OnFinished(bool result);
    void Show();
    bool _isRemoved = false;
};

}  // namespace QuenbyKids::Molari::UI
