#pragma once
// The mediator of the main menu's root view, bound to MainMenuView in the
// game-wide context's asset start-up. It plays the title jingle when the view
// asks for it, shows the parental gate on a gate request and passes the view's
// guarded actions on to the gate; the menu's daily login, music and popups come here as
// they are built. Every listener it adds on registration it removes on removal.

#include <memory>

#include "engine/inject/Injector.h"
#include "engine/inject/Mediator.h"
#include "game/shell/GameSignals.h"
#include "game/menus/main/MainMenuView.h"

namespace QuenbyKids::Molari::UI {

class MainMenuViewMediator final : public Engine::Inject::Mediator<Views::MainMenuView> {
public:
    void Inject(Engine::Inject::Injector& in) override;

    std::shared_ptr<Core::ShowParentPanelSignal> ShowParentPanel;
    std::shared_ptr<Core::ParentControlSignal> ParentControl;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    // From the start, also when it is still playing; a warning when the menu has no jingle.
    void PlayJingle();
    void ShowParentControlPanel() { View().ShowParentControlPanel(); }
    void OnSettingsButtonClick(Core::GuardedAction action);
};

}  // namespace QuenbyKids::Molari::UI
