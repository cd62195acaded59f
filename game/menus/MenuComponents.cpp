#include "game/menus/MenuComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/menus/main/MainMenuView.h"

namespace QuenbyKids::Molari::UI {

void RegisterMenuComponents(Engine::ComponentRegistry& registry) {
    registry.Add<Views::MainMenuView>("MainMenuView");
}

}  // namespace QuenbyKids::Molari::UI
