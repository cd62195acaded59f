#pragma once
// Delivery of UI events to handler components: to every active and enabled
// component of one object that implements the handler interface, or to the
// first object up the parent chain that has such a component. A handler that
// throws is logged and the delivery goes on; one that destroys the object at
// once ends the delivery to it.

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace Engine::UiEvents {

// True when the object has an active and enabled component implementing H.
template <class H>
bool HasHandler(const GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (dynamic_cast<H*>(c) != nullptr) return true;
    }
    return false;
}

// The object itself or its first ancestor with a handler of H; null if none.
template <class H>
GameObject* GetEventHandler(GameObject* from) {
    for (GameObject* o = from; o != nullptr; o = o->Parent())
        if (HasHandler<H>(*o)) return o;
    return nullptr;
}

// Calls `fn(handler)` on each handler component of the object; returns how many ran.
template <class H, class Fn>
int Execute(GameObject* target, Fn&& fn) {
    if (target == nullptr || !target->ActiveInHierarchy()) return 0;
    // A handler may destroy the object at once: nothing of it is read after that.
    const Ref<GameObject> alive = target->SelfRef();
    int count = 0;
    // Index loop: a handler may add components to its own object.
    for (std::size_t i = 0; alive.Alive() && i < target->ComponentCount(); ++i) {
        Component* c = target->ComponentAt(i);
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        H* h = dynamic_cast<H*>(c);
        if (h == nullptr) continue;
        ++count;
        try {
            fn(*h);
        } catch (const std::exception& e) {
            Log::Exception(e, "UI event handler");
        }
    }
    return count;
}

// Delivers to the first object from `from` up that handles H; returns it, or null.
template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* from, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(from);
    if (target != nullptr) Execute<H>(target, fn);
    return target;
}

}  // namespace Engine::UiEvents
