#pragma once
// One system object per World (the physics of that World, its cameras), made on
// first use and found by components through their World. Not a global: two
// Worlds in one test process each get their own.
//
// The World's FixedStep hook owns the system: the World drops its hooks after
// its scenes, so the system outlives every component that can reach it, and it
// leaves the registry when that World goes. A system with a `FixedStep()`
// member is stepped by that hook.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace Engine {

template <class T>
class PerWorld {
public:
    // The system of the world, made (and hooked) on first use.
    static T& For(World& world);
    // The system of the world, or nullptr when none was made (or the world is gone).
    static T* Find(const World& world);

protected:
    // Called by ~T: the entry leaves the registry.
    static void Forget(const T* system);

private:
    static std::vector<std::pair<const World*, T*>>& Entries() {
        static std::vector<std::pair<const World*, T*>> entries;
        return entries;
    }
};

// ---- Template bodies

template <class T>
T& PerWorld<T>::For(World& world) {
    if (T* found = Find(world)) return *found;
    auto owned = std::make_shared<T>(world);
    T& system = *owned;
    Entries().emplace_back(&world, &system);
    if constexpr (requires { owned->FixedStep(); }) {
        world.AddHook(FramePhase::FixedStep, [owned] { owned->FixedStep(); });
    } else {
        world.AddHook(FramePhase::FixedStep, [owned] {});
    }
    return system;
}

template <class T>
T* PerWorld<T>::Find(const World& world) {
    for (const auto& [w, system] : Entries())
        if (w == &world) return system;
    return nullptr;
}

template <class T>
void PerWorld<T>::Forget(const T* system) {
    std::erase_if(Entries(), [system](const auto& e) { return e.second == system; });
}

}  // namespace Engine
