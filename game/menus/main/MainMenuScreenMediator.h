#pragma once
// The start screen's mediator: play lowers the curtain, swaps the start screen
// for the patient choice behind it, and raises it again. Clicks while the
// curtain is still coming down hand it the same swap once more; it runs once.
// What the menu changed is saved before the swap, since the patient screen
// re-reads the save when it opens.

#include <memory>

#include "engine/inject/Mediator.h"
#include "game/menus/main/MainMenuScreenView.h"

namespace QuenbyKids::Molari::Saving {
class ISaveManager;
}

namespace QuenbyKids::Molari::UI {

class MainMenuScreenMediator final : public Engine::Inject::Mediator<Views::MainMenuScreenView> {
public:
    void Inject(Engine::Inject::Injector& in) override;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnPlayButtonClicked();

    std::shared_ptr<Saving::ISaveManager> saveManager_;
};

}  // namespace QuenbyKids::Molari::UI
