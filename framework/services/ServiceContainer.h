#pragma once
// The persistent object "ServiceContainer" that hosts every framework agent and
// service dialog. Made on first use, kept across scene loads, made anew when
// something destroyed it. Main thread only.

#include <string_view>

#include "engine/core/GameObject.h"
#include "framework/services/StaticState.h"

namespace Brenk {

class ServiceContainer {
public:
    static constexpr std::string_view kContainerName = "ServiceContainer";
    static constexpr std::string_view kEventSystemName = "EventSystem";
    static constexpr std::string_view kCanvasName = "ServiceCanvas";
    // Above every game canvas; one below the highest order.
    static constexpr int kCanvasSortingOrder = 32766;

    // ---- The container
    // Makes sure the container exists and returns it.
    static Engine::GameObject& Container();
    // Whether the container is alive now (never creates it).
    static bool Exists();
    // A new component T on the container.
    template <class T>
    static T& AddComponent() {
        return Container().AddComponent<T>();
    }

    // The overlay canvas "ServiceCanvas" under the container (made when missing).
    static Engine::GameObject& Canvas();

    // ---- Object templates (built-in resources of StaticState::GetContent())
    // A copy of the template under the container, local placement kept; nullptr when missing.
    [[nodiscard]] static Engine::GameObject* Instantiate(std::string_view path);
    // A copy under the service canvas; with `first` it is drawn beneath the canvas's other children.
    [[nodiscard]] static Engine::GameObject* InstantiateUI(std::string_view path, bool first = false);

    // ---- Destroying what agents made
    // Destroys `object` after `delay` seconds of game time; refuses the container itself
    // with the error "It is impossible to destroy a service container!".
    static void Destroy(Engine::GameObject& object, float delay = 0.0f);
    static void Destroy(Engine::Component& component, float delay = 0.0f);

    // Forgets the container and its canvas (the World's teardown and tests).
    static void ResetStatic();
};

}  // namespace Brenk
