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
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/services/ServiceContainer.h"

namespace Brenk {

// The full C++ name of a type, for messages ("Brenk::ServiceFade").
std::string TypeFullName(const std::type_info& type);

template <class T>
class AgentObject : public Engine::Component {
public:
    // The registered agent, or nullptr when none is alive.
    static T* Agent() { return agent_.Get(); }
    static bool HasAgent() { return agent_.Alive(); }

protected:
    // Makes the agent on the container when none is registered.
    static void CheckAgent() {
        StaticState::World();  // binds to the running World first (drops another World's agent)
        if (!agent_.Alive()) ServiceContainer::AddComponent<T>();
    }
    // The agent from the object template at `path` under the container. False
    // with the warning "<type>: Prefab not found to path <path>" when missing.
    [[nodiscard]] static bool CheckAgent(std::string_view path) {
        StaticState::World();
        if (agent_.Alive()) return true;
        if (ServiceContainer::Instantiate(path) != nullptr) return true;
        Engine::Log::Warning(TypeFullName(typeid(T)) + ": Prefab not found to path " + std::string(path));
        return false;
    }
    // The same with the copy under the service canvas (`first`: beneath its other children).
    [[nodiscard]] static bool CheckUIAgent(std::string_view path, bool first = false) {
        StaticState::World();
        if (agent_.Alive()) return true;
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
        if (agent_.Alive() && agent_.Get() != this) {
            SetEnabled(false);
            GetWorld().Destroy(*this);
            return;
        }
        // Once per agent type: forgotten with the World's other static state.
        static const bool registered = (StaticState::OnReset(&AgentObject::ForgetAgent), true);
        (void)registered;
        agent_ = SelfRef<T>();
        AgentAwake();
    }
    void OnDestroy() final {
        if (agent_.Raw() != this) return;
        AgentDestroy();
        agent_.Reset();
    }

    static void ForgetAgent() { agent_.Reset(); }

    static inline Engine::Ref<T> agent_;
};

}  // namespace Brenk
