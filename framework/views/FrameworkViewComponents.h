#pragma once
// The framework's overlay components, by the names templates use: "ServiceFade",
// "OrderedSceneObject", "CanvasBlocker",
// "LoadingSpinner".

namespace Engine {
class ComponentRegistry;
}

namespace Brenk {

void RegisterFrameworkViewComponents(Engine::ComponentRegistry& registry);

}  // namespace Brenk
