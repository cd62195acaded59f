#include "game/state/PauseService.h"

#include "engine/core/World.h"

namespace QuenbyKids::Molari::Core::Services {

Engine::World* PauseService::Clock() const { return _world != nullptr ? _world : Engine::World::Current(); }

void PauseService::SetTimeScale(float scale) const {
    if (Engine::World* world = Clock()) world->SetTimeScale(scale);
}

void PauseService::Pause() {
    ++_count;
    SetTimeScale(0.0f);
}

void PauseService::Unpause() {
    --_count;
    if (_count <= 0) {
        _count = 0;
        SetTimeScale(1.0f);
    }
}

void PauseService::Reset() {
    _count = 0;
    SetTimeScale(1.0f);
}

}  // namespace QuenbyKids::Molari::Core::Services
