#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace QuenbyKids::Molari::UI {

// Adds the mouth's component types (places, receivers, highlight, room layout) to the
// registry templates and scenes are read with.
void RegisterMouthComponents(Engine::ComponentRegistry& registry);

}  // namespace QuenbyKids::Molari::UI
