#pragma once
// The bundle widgets, by the type names scenes and templates use.

namespace Engine {
class ComponentRegistry;
}

namespace Brenk::AssetBundles {

void RegisterBundleWidgetComponents(Engine::ComponentRegistry& registry);

}  // namespace Brenk::AssetBundles
