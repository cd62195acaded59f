#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "game/state/IMainThreadEventDispatcher.h"

namespace QuenbyKids::Molari::Core::Services {

// A persistent component that runs the queued actions at the end of every
// frame, after all per-frame steps, in arrival order; a throwing action is logged and the next one runs. The queue
// is swapped out under the lock and run outside it, so a worker never waits on
// game code, and an action queued during a pass runs in the next pass.
class MainThreadEventDispatcher final : public Engine::Component, public IMainThreadEventDispatcher {
public:
    void Dispatch(std::function<void()> action) override;
    // Runs what is queued now; the engine calls it at each frame's end.
    void RunQueued();

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::mutex _lock;
    std::vector<std::function<void()>> _events;
    std::vector<std::function<void()>> _running;
    Engine::HookToken _hook = 0;
};

}  // namespace QuenbyKids::Molari::Core::Services
