#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace QuenbyKids::Molari::UI {

// Adds the menus' component types to the registry templates and scenes are read with.
void RegisterMenuComponents(Engine::ComponentRegistry& registry);
// Has the game-wide context bind the main menu's views to their mediators at its asset start-up.
void RegisterMenuBindings();

}  // namespace QuenbyKids::Molari::UI
