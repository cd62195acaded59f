#pragma once
// The framework's small widgets and the localized widgets, by the type names
// scenes and templates use.

namespace Engine {
class ComponentRegistry;
}

namespace Brenk {

void RegisterFrameworkWidgetComponents(Engine::ComponentRegistry& registry);

}  // namespace Brenk
