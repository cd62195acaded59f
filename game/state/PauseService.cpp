/*
 * Turns a nesting count into the World's time scale, while a scoped connection listens for
 * framework resumes.
 */
#include "game/state/PauseService.h"

#include "engine/core/World.h"
#include "framework/pause/PauseManager.h"

namespace QuenbyKids::Molari::Core::Services {

PauseService::PauseService()
    : _frameworkPause(Brenk::PauseManager::OnPause().AddScoped(
          Brenk::Delegate<bool>::Bind<&PauseService::OnFrameworkPause>(*this))) {}

PauseService::PauseService(Engine::World& world)
    : _world(&world),
      _frameworkPause(Brenk::PauseManager::OnPause().AddScoped(
          Brenk::Delegate<bool>::Bind<&PauseService::OnFrameworkPause>(*this))) {}

void PauseService::OnFrameworkPause(bool paused) {
    // The count stays untouched, so the outstanding Unpause calls still match their Pause calls.
    if (!paused && _count > 0) SetTimeScale(0.0f);
}

Engine::World* PauseService::Clock() const { return _world != nullptr ? _world : Engine::World::Current(); }

void PauseService::SetTimeScale(float scale) const {
    // With no World the scale isn't set, though the callers still change the count.
    if (Engine::World* world = Clock()) world->SetTimeScale(scale);
}

void PauseService::Pause() {
    ++_count;
    SetTimeScale(0.0f);
}

void PauseService::Unpause() {
    --_count;
    if (_count <= 0) {
        // An extra Unpause would leave -1, and the next Pause would then bring the count only to
        // 0.
        _count = 0;
        SetTimeScale(1.0f);
    }
}

void PauseService::Reset() {
    _count = 0;
    SetTimeScale(1.0f);
}

}  // namespace QuenbyKids::Molari::Core::Services
