#include "game/menus/MenuComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/inject/MediationBinder.h"
#include "game/menus/main/MainMenuView.h"
#include "game/menus/main/MainMenuViewMediator.h"
#include "game/menus/parental/ParentalControlNumber.h"
#include "game/menus/parental/ParentalControlScreenMediator.h"
#include "game/menus/parental/ParentalControlScreenView.h"
#include "game/shell/MainGameContext.h"
#include "services/devtools/DevtoolsComponents.h"

namespace QuenbyKids::Molari::UI {

void RegisterMenuComponents(Engine::ComponentRegistry& registry) {
    registry.Add<Views::MainMenuView>("MainMenuView");
    registry.Add<Views::ParentalControlScreenView>("ParentalControlScreenView");
    registry.Add<ParentalControlNumber>("ParentalControlNumber");
    // The menu's title carries the hidden developer window's trigger.
    Brenk::RegisterDevtoolsComponents(registry);
}

void RegisterMenuBindings() {
    Core::MainGameContext::SetMenuMediations([](Engine::Inject::MediationBinder& mediation) {
        mediation.Bind<Views::MainMenuView, MainMenuViewMediator>();
        mediation.Bind<Views::ParentalControlScreenView, ParentalControlScreenMediator>();
    });
}

}  // namespace QuenbyKids::Molari::UI
