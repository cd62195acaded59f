#pragma once
// The persistent object "ServiceContainer" that hosts every framework agent and
// service dialog. Made on first use, kept across scene loads, made anew when
// something destroyed it. Main thread only.

#include <string_view>

#include "engine/core/GameObject.h"
#include "framework/services/StaticState.h"

namespace Brenk {

class ITemplateSource;

class ServiceContainer {
public:
    static constexpr std::string_view kContainerName = "ServiceContainer";
    static constexpr std::string_view kEventSystemName = "EventSystem";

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

    // ---- Object templates (built-in resources)
    // A copy of the template under the container; nullptr when it is missing.
    static Engine::GameObject* Instantiate(std::string_view path);
    // The source of templates; not owned, may be null (every template then is missing).
    static void SetTemplateSource(ITemplateSource* source);

    // ---- Destroying what agents made
    // Destroys `object` after `delay` seconds of game time; refuses the container itself
    // with the error "It is impossible to destroy a service container!".
    static void Destroy(Engine::GameObject& object, float delay = 0.0f);
    static void Destroy(Engine::Component& component, float delay = 0.0f);

    // Forgets the container and the template source (the World's teardown and tests).
    static void ResetStatic();
};

}  // namespace Brenk
