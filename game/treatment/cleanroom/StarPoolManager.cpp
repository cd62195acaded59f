/*
 * Limits how often stars leave the pool by running a cooldown routine after each accepted request.
 */
#include "game/treatment/cleanroom/StarPoolManager.h"

#include "engine/content/FieldVisitor.h"
#include "framework/services/StaticState.h"

namespace QuenbyKids::Molari::UI {

void StarPoolManager::Describe(Engine::FieldVisitor& v) {
    Core::PoolManager<CleanStarView>::Describe(v);
    v.Field("_cooldownTime", cooldownTime_);
}

void StarPoolManager::Awake() {
    Core::PoolManager<CleanStarView>::Awake();
    if (Engine::Content* content = Brenk::StaticState::GetContent()) SetContent(*content);
}

CleanStarView* StarPoolManager::Spawn(const Engine::ObjectTemplate& source, Engine::Vec3 position, float rotation,
                                      Engine::GameObject* parent, bool isWorldPositionStays) {
    // Callers must expect null here; a refused request does not restart the cooldown.
    if (!canSpawn_) return nullptr;
    // A default handle means no cooldown has been started yet.
    if (cooldownCoroutine_ != Engine::RoutineHandle{}) StopRoutine(cooldownCoroutine_);
    cooldownCoroutine_ = StartRoutine(Cooldown());
    return Core::PoolManager<CleanStarView>::Spawn(source, position, rotation, parent, isWorldPositionStays);
}

Engine::Routine StarPoolManager::Cooldown() {
    canSpawn_ = false;
    // With 0.1 s, a request 0.05 s after the last star is refused and one after 0.2 s passes.
    co_await Engine::WaitSeconds{cooldownTime_};
    canSpawn_ = true;
}

}  // namespace QuenbyKids::Molari::UI
