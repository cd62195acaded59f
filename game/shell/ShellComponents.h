#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace QuenbyKids::Molari::Core {

// Adds the shell's component types to the registry templates and scenes are read with.
void RegisterShellComponents(Engine::ComponentRegistry& registry);

}  // namespace QuenbyKids::Molari::Core
