#pragma once
// Objects waiting for reuse, oldest first. A pool of size N keeps at most N - 1:
// Despawn refuses an object (OnDespawnFailed) once N - 1 wait. T is an engine
// component that implements IPoolObject; waiting objects are held by handle, so
// one destroyed while waiting is dropped, never handed out. The list is reserved
// once, so spawning and despawning do not allocate.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/IPoolObject.h"

namespace QuenbyKids::Molari::Core {

template <class T>
    requires std::derived_from<T, Engine::Component> && std::derived_from<T, IPoolObject>
class Pool {
public:
    explicit Pool(std::int32_t size) : size_(size) { objects_.reserve(static_cast<std::size_t>(std::max(size, 1))); }
    virtual ~Pool() = default;

    virtual std::int32_t Size() const { return size_; }
    // The number of objects waiting.
    std::int32_t SpawnsCount() {
        DropGone();
        return static_cast<std::int32_t>(objects_.size());
    }

    bool CanSpawn() { return SpawnsCount() > 0; }
    // The oldest waiting object after its OnSpawn; null when none waits.
    T* Spawn() {
        if (!CanSpawn()) return nullptr;
        T* object = objects_.front().Get();
        objects_.erase(objects_.begin());
        object->OnSpawn();
        return object;
    }

    bool CanDespawn() { return SpawnsCount() < Size() - 1; }
    // Takes the object in (OnDespawn) or refuses it (OnDespawnFailed). Always false: callers ignore it.
    bool Despawn(T& object) {
        if (CanDespawn()) {
            object.OnDespawn();
            objects_.push_back(object.template SelfRef<T>());
        } else {
            object.OnDespawnFailed();
        }
        return false;
    }

private:
    void DropGone() {
        std::erase_if(objects_, [](const Engine::Ref<T>& ref) { return !ref.Alive(); });
    }

    std::int32_t size_;
    std::vector<Engine::Ref<T>> objects_;
};

}  // namespace QuenbyKids::Molari::Core
