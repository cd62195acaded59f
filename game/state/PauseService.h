#pragma once

#include "engine/base/ScopedConnection.h"
#include "game/state/IPauseService.h"

namespace Engine {
class World;
}

namespace QuenbyKids::Molari::Core::Services {

// Each pause stops game time (time scale 0); the unpause that brings the count
// back to zero restores it (time scale 1); Reset clears the count at once.
// The framework's global resume sets time scale 1; while this count holds, the
// service stops time again.
class PauseService final : public IPauseService {
public:
    // Drives the running World's clock (the one current at each call).
    PauseService();
    // Drives the given World's clock.
    explicit PauseService(Engine::World& world);

    void Pause() override;
    void Unpause() override;
    void Reset() override;
    int Count() const { return _count; }

private:
    Engine::World* Clock() const;
    void SetTimeScale(float scale) const;
    void OnFrameworkPause(bool paused);

    Engine::World* _world = nullptr;
    int _count = 0;
    Engine::ScopedConnection _frameworkPause;
};

}  // namespace QuenbyKids::Molari::Core::Services
