#pragma once
// Base of the one engine component a static framework service keeps for its
// engine callbacks. `T` is the derived agent class. One agent per type: a
// second component of T goes inert in its Awake (disabled before any other
// callback, so no update or application event reaches it) and is destroyed at
// the end of the frame; the first stays registered. When the registered agent
// dies the next CheckAgent makes a new one.
// Agents override the small hooks below, never Awake/OnDestroy themselves.

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "framework/services/ServiceContainer.h"

namespace Brenk {

// The full C++ name of a type, for messages ("Brenk::ServiceFade").
std::string TypeFullName(const std::type_info& type);

template <class T>
class AgentObject : public Engine::Component {
public:
    // The registered agent, or nullptr when none is alive.
    static T* Agent() {
        const Slot* slot = StaticState::FindPart<Slot>();
        return slot != nullptr ? slot->agent.Get() : nullptr;
    }
    static bool HasAgent() { return Agent() != nullptr; }

protected:
    // Makes the agent on the container when none is registered.
    static void CheckAgent() {
        StaticState::World();  // binds to the running World first (its state, not another World's)
        if (!HasAgent()) ServiceContainer::AddComponent<T>();
    }
    // The agent from the object template at `path` under the container. False
    // with the warning "<type>: Prefab not found to path <path>" when missing.
    [[nodiscard]] static bool CheckAgent(std::string_view path) {
        StaticState::World();
        if (HasAgent()) return true;
        if (ServiceContainer::Instantiate(path) != nullptr) return true;
        Engine::Log::Warning(TypeFullName(typeid(T)) + ": Prefab not found to path " + std::string(path));
        return false;
    }
    // The same with the copy under the service canvas (`first`: beneath its other children).
    [[nodiscard]] static bool CheckUIAgent(std::string_view path, bool first = false) {
        StaticState::World();
        if (HasAgent()) return true;
        if (ServiceContainer::InstantiateUI(path, first) != nullptr) return true;
        Engine::Log::Warning(TypeFullName(typeid(T)) + ": Prefab not found to path " + std::string(path));
        return false;
    }
    static void Destroy(Engine::GameObject& object, float delay = 0.0f) { ServiceContainer::Destroy(object, delay); }

    // ---- Hooks of the registered agent
    virtual void AgentAwake() {}
    virtual void AgentDestroy() {}

private:
    void Awake() final {
        Slot& slot = FrameworkState::Of(GetWorld()).Part<Slot>();
        if (slot.agent.Alive() && slot.agent.Get() != this) {
            SetEnabled(false);
            GetWorld().Destroy(*this);
            return;
        }
        slot.agent = SelfRef<T>();
        AgentAwake();
    }
    void OnDestroy() final {
        FrameworkState* state = FrameworkState::Find(GetWorld());
        Slot* slot = state != nullptr ? state->FindPart<Slot>() : nullptr;
        if (slot == nullptr || slot->agent.Raw() != this) return;
        AgentDestroy();
        slot->agent.Reset();
    }

    // The registered agent of type T, in its World's framework state.
    struct Slot {
        Engine::Ref<T> agent;
    };
};

}  // namespace Brenk
