#pragma once
// The pool of the clean room's stars: at most one star per cooldown (0.1 s of
// scaled time by default) however often the dirt reports progress.
//
// Scene fields: "_poolSize" (of the pool), "_cooldownTime".

#include "engine/routines/Routine.h"
#include "game/state/PoolManager.h"
#include "game/treatment/cleanroom/CleanStarView.h"

namespace QuenbyKids::Molari::UI {

class StarPoolManager : public Core::PoolManager<CleanStarView> {
public:
    void Describe(Engine::FieldVisitor& v);

    using Core::PoolManager<CleanStarView>::Spawn;
    // None while the cooldown runs.
    CleanStarView* Spawn(const Engine::ObjectTemplate& source, Engine::Vec3 position, float rotation, Engine::GameObject* parent,
                         bool isWorldPositionStays) override;
    bool CanSpawn() const { return canSpawn_; }

protected:
    // Copies are made with the game's content unless one was set.
    void Awake() override;

private:
    Engine::Routine Cooldown();

    float cooldownTime_ = 0.1f;
    bool canSpawn_ = true;
    Engine::RoutineHandle cooldownCoroutine_;
};

}  // namespace QuenbyKids::Molari::UI
