#pragma once
// Registers the UI widgets with a component registry under their type names
// ("Canvas", "Image", "Button", ...), so templates and scenes can build them.

namespace Engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace Engine
