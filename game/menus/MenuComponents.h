#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace QuenbyKids::Molari::UI {

// Adds the menus' component types to the registry templates and scenes are read with.
void RegisterMenuComponents(Engine::ComponentRegistry& registry);

}  // namespace QuenbyKids::Molari::UI
