#pragma once
// The receivers of animation events on one object: each component registers
// the operations it offers by name, and an event calls that name on every
// component that registered it, in registration order.
//
//   void AnimatedDisease::Awake() {
//       AnimationEvents::On(GetGameObject()).Register("EndCureAnimation", *this, &AnimatedDisease::EndCureAnimation);
//   }
//
// A (component, name) pair is registered once: registering it again replaces
// the operation. Destroyed components are skipped and forgotten. During an
// Invoke, a removed or replaced operation is not called later in it; added
// ones take part from the next Invoke. An operation that destroys the object at
// once ends the Invoke.

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/base/Ref.h"

namespace Engine {

class AnimationEvents : public Component {
public:
    // The object's table, added when missing.
    static AnimationEvents& On(GameObject& object);

    template <class T>
        requires std::derived_from<T, Component>
    void Register(std::string name, T& component, void (T::*operation)()) {
        T* target = &component;
        Add(std::move(name), component, [target, operation] { (target->*operation)(); });
    }
    // Every name of the component.
    void Unregister(const Component& component);
    void Unregister(const Component& component, std::string_view name);

    // Calls the name on every live component that registered it; returns how many.
    // A throwing operation is logged and the others still run.
    int Invoke(std::string_view name);
    bool HasReceiver(std::string_view name) const;

private:
    struct Entry {
        std::string name;
        Ref<Component> target;
        std::function<void()> call;
    };
    void Add(std::string name, Component& component, std::function<void()> call);
    void Purge();

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // registrations made during an Invoke
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace Engine
