#include "game/state/PauseService.h"

namespace QuenbyKids::Molari::Core::Services {

void PauseService::Pause() {
    ++_count;
    _time.timeScale = 0.0f;
}

void PauseService::Unpause() {
    --_count;
    if (_count <= 0) {
        _count = 0;
        _time.timeScale = 1.0f;
    }
}

void PauseService::Reset() {
    _count = 0;
    _time.timeScale = 1.0f;
}

}  // namespace QuenbyKids::Molari::Core::Services
