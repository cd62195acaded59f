#pragma once

#include "engine/core/Time.h"
#include "game/state/IPauseService.h"

namespace QuenbyKids::Molari::Core::Services {

// Each pause stops game time (time scale 0); the unpause that brings the count
// back to zero restores it (time scale 1); Reset clears the count at once.
class PauseService final : public IPauseService {
public:
    // Drives the running World's clock (the one current at each call).
    PauseService() = default;
    // Drives the given clock.
    explicit PauseService(Engine::Time& time) : _time(&time) {}

    void Pause() override;
    void Unpause() override;
    void Reset() override;
    int Count() const { return _count; }

private:
    Engine::Time* Clock() const;

    Engine::Time* _time = nullptr;
    int _count = 0;
};

}  // namespace QuenbyKids::Molari::Core::Services
