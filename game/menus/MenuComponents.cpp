#include "game/menus/MenuComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/inject/MediationBinder.h"
#include "game/menus/main/MainMenuView.h"
#include "game/menus/main/MainMenuViewMediator.h"
#include "game/menus/parental/ParentalControlNumber.h"
#include "game/menus/parental/ParentalControlScreenMediator.h"
#include "game/menus/parental/ParentalControlScreenView.h"
#include "game/menus/settings/SettingsPanelMediator.h"
#include "game/menus/settings/SettingsPanelView.h"
#include "game/menus/voting/VoteItem.h"
#include "game/menus/voting/VotingScreenMediator.h"
#include "game/menus/voting/VotingScreenView.h"
#include "game/shell/MainGameContext.h"
#include "services/devtools/DevtoolsComponents.h"

namespace QuenbyKids::Molari::UI {

void RegisterMenuComponents(Engine::ComponentRegistry& registry) {
    registry.Add<Views::MainMenuView>("MainMenuView");
    registry.Add<Views::ParentalControlScreenView>("ParentalControlScreenView");
    registry.Add<ParentalControlNumber>("ParentalControlNumber");
    registry.Add<Views::SettingsPanelView>("SettingsPanelView");
    registry.Add<Views::VotingScreenView>("VotingScreenView");
    registry.Add<VoteItem>("VoteItem");
    // The menu's title carries the hidden developer window's trigger.
    Brenk::RegisterDevtoolsComponents(registry);
}

void RegisterMenuBindings() {
    Core::MainGameContext::SetMenuMediations([](Engine::Inject::MediationBinder& mediation) {
        mediation.Bind<Views::MainMenuView, MainMenuViewMediator>();
        mediation.Bind<Views::VotingScreenView, VotingScreenMediator>();
        mediation.Bind<Views::SettingsPanelView, SettingsPanelMediator>();
        mediation.Bind<Views::ParentalControlScreenView, ParentalControlScreenMediator>();
    });
}

}  // namespace QuenbyKids::Molari::UI
