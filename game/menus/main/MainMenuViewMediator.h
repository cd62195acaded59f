#pragma once
// The mediator of the main menu's root view, bound to MainMenuView in the
// game-wide context's asset start-up. For now it plays the title jingle when
// the view asks for it; the menu's daily login, music and popups come here as
// they are built. Every listener it adds on registration it removes on removal.

#include "engine/inject/Mediator.h"
#include "game/menus/main/MainMenuView.h"

namespace QuenbyKids::Molari::UI {

class MainMenuViewMediator final : public Engine::Inject::Mediator<Views::MainMenuView> {
protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    // From the start, also when it is still playing; a warning when the menu has no jingle.
    void PlayJingle();
};

}  // namespace QuenbyKids::Molari::UI
