#pragma once
// An object a pool hands out again: told when it leaves and re-enters the pool,
// and when a full pool refuses it (it is then expected to destroy itself).

namespace QuenbyKids::Molari::Core {

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual void OnSpawn() = 0;
    virtual void OnDespawn() = 0;
    virtual void OnDespawnFailed() = 0;
};

}  // namespace QuenbyKids::Molari::Core
