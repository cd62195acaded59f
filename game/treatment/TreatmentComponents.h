#pragma once
// The treatment's component types, by the names scenes and templates use.

namespace Engine {
class ComponentRegistry;
}

namespace QuenbyKids::Molari::UI {

void RegisterTreatmentComponents(Engine::ComponentRegistry& registry);

}  // namespace QuenbyKids::Molari::UI
