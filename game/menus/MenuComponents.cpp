#include "game/menus/MenuComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/menus/main/MainMenuView.h"
#include "services/devtools/DevtoolsComponents.h"

namespace QuenbyKids::Molari::UI {

void RegisterMenuComponents(Engine::ComponentRegistry& registry) {
    registry.Add<Views::MainMenuView>("MainMenuView");
    // The menu's title carries the hidden developer window's trigger.
    Brenk::RegisterDevtoolsComponents(registry);
}

}  // namespace QuenbyKids::Molari::UI
