/*
 * Collects actions under a lock and runs them from an end-of-frame hook that is held only while
 * the component is enabled. Actions dispatched while it is disabled wait in the queue for a later
 * pass.
 */
#include "game/state/MainThreadEventDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace QuenbyKids::Molari::Core::Services {

void MainThreadEventDispatcher::Awake() { GetWorld().Scenes().DontDestroyOnLoad(GetGameObject()); }

void MainThreadEventDispatcher::Dispatch(std::function<void()> action) {
    // Calling an empty function would throw std::bad_function_call, so it is never queued.
    if (!action) return;
    std::lock_guard lock(_lock);
    _events.push_back(std::move(action));
}

void MainThreadEventDispatcher::OnEnable() {
    _hook = GetWorld().AddHook(Engine::FramePhase::EndOfFrame, [this] { RunQueued(); });
}

void MainThreadEventDispatcher::OnDisable() {
    GetWorld().RemoveHook(_hook);
    _hook = 0;
}

void MainThreadEventDispatcher::RunQueued() {
    {
        std::lock_guard lock(_lock);
        if (_events.empty()) return;
        // The previous pass cleared _running, so the swap leaves _events empty and reuses the old
        // storage.
        _running.swap(_events);
    }
    for (auto& action : _running) {
        try {
            action();
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
        } catch (...) {
            Engine::Log::Error("MainThreadEventDispatcher: an action failed");
        }
    }
    _running.clear();
}

}  // namespace QuenbyKids::Molari::Core::Services
