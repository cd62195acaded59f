#pragma once
// A star that flies from the mop to the dirt bar; handed out by the star pool.

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "game/state/IPoolObject.h"

namespace QuenbyKids::Molari::UI {

class CleanStarView : public Engine::Component, public Core::IPoolObject {
public:
    void OnSpawn() override;
    void OnDespawn() override;
    // The pool is full: the star goes for good.
    void OnDespawnFailed() override;

protected:
    void Awake() override;
};

}  // namespace QuenbyKids::Molari::UI
