#include "game/state/PauseService.h"

#include "engine/core/World.h"

namespace QuenbyKids::Molari::Core::Services {

Engine::Time* PauseService::Clock() const {
    if (_time != nullptr) return _time;
    Engine::World* world = Engine::World::Current();
    return world != nullptr ? &world->GetTime() : nullptr;
}

void PauseService::Pause() {
    ++_count;
    if (Engine::Time* t = Clock()) t->timeScale = 0.0f;
}

void PauseService::Unpause() {
    --_count;
    if (_count <= 0) {
        _count = 0;
        if (Engine::Time* t = Clock()) t->timeScale = 1.0f;
    }
}

void PauseService::Reset() {
    _count = 0;
    if (Engine::Time* t = Clock()) t->timeScale = 1.0f;
}

}  // namespace QuenbyKids::Molari::Core::Services
