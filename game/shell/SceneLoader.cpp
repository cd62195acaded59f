/*
 * Turns scene values into names for the base loader, and the World's active-scene change into a
 * (from, to) event of scene values. All subscribers share one engine connection, made with the
 * first and dropped with the last. A reset forgets that connection without touching the World and
 * raises a generation number, which silences callbacks connected earlier.
 */
#include "game/shell/SceneLoader.h"

#include "engine/core/World.h"
#include "framework/services/StaticState.h"

namespace Brenk {
namespace {

// The comma expression registers the reset during static initialisation and then yields true,
// which gives the constant its value.
const bool g_registered = (StaticState::OnReset(&SceneLoader::ResetStatic), true);

}  // namespace

std::shared_ptr<SceneManagement::TransitionHandler> SceneLoader::SwitchToScene(Scenes target_scene, float fade_duration) {
    return SceneLoaderBase::SwitchToScene(SceneName(target_scene), fade_duration);
}

std::shared_ptr<SceneManagement::TransitionHandler> SceneLoader::SwitchToScene(Scenes target_scene,
                                                                               TransitionMethod transition_type,
                                                                               float fade_duration) {
    return SceneLoaderBase::SwitchToScene(SceneName(target_scene), transition_type, fade_duration);
}

Scenes SceneLoader::GetCurrentScene() { return SceneFromName(GetCurrentSceneName()); }

void SceneLoader::AddOnSceneLoaded(const Handler& handler) {
    (void)g_registered;
    if (!handler) return;
    // A handler equal to a listed one is ignored, so one removal is enough to undo repeated adds.
    for (const auto& h : onSceneLoaded_)
        if (h == handler) return;
    onSceneLoaded_.push_back(handler);
    if (onSceneLoaded_.size() == 1 && hook_ == 0) {
        Engine::World& world = StaticState::World();
        // Captured by value and compared on each call: a hook made at generation 1 finds 2 after a
        // reset and does nothing, even if the old World still raises the signal.
        const std::uint64_t generation = generation_;
        hookedWorld_ = &world;
        hook_ = world.Scenes().ActiveSceneChanged.Connect([generation](Engine::Scene* current, Engine::Scene* next) {
            if (generation == generation_) OnActiveSceneChanged(current, next);
        });
    }
}

void SceneLoader::RemoveOnSceneLoaded(const Handler& handler) {
    for (auto it = onSceneLoaded_.begin(); it != onSceneLoaded_.end(); ++it) {
        if (*it != handler) continue;
        onSceneLoaded_.erase(it);
        break;
    }
    if (onSceneLoaded_.empty() && hook_ != 0) {
        // The stored pointer is compared before it is used, because the hooked World may no longer
        // be the current one. The hook is forgotten either way.
        if (hookedWorld_ == Engine::World::Current()) hookedWorld_->Scenes().ActiveSceneChanged.Disconnect(hook_);
        hook_ = 0;
        hookedWorld_ = nullptr;
    }
}

void SceneLoader::OnActiveSceneChanged(Engine::Scene* current, Engine::Scene* next) {
    if (onSceneLoaded_.empty()) return;
    // A missing scene and a scene whose name is not in the table both arrive as None.
    const Scenes from = current != nullptr ? SceneFromName(current->Name()) : Scenes::None;
    const Scenes to = next != nullptr ? SceneFromName(next->Name()) : Scenes::None;
    // A copy: a subscriber may leave while it is called.
    const std::vector<Handler> handlers = onSceneLoaded_;
    // A handler removed during this raise is still called once from the copy; one added during it
    // waits for the next change.
    for (const auto& h : handlers) h(from, to);
}

std::shared_ptr<SceneManagement::TransitionHandler> SceneLoader::SimulateTransition(Action on_screen_obscured, bool show_ads,
                                                                                    float override_duration) {
    if (show_ads) LogMessage("Simulated transition without its interstitial: the ads facade is not built yet");
    return SceneLoaderBase::SimulateTransition(std::move(on_screen_obscured), Action(), override_duration);
}

void SceneLoader::OverrideBannerSettings(std::optional<bool>, Engine::BannerPosition) {
    // The small-banner lifecycle comes with the ads facade; without it there is nothing to override.
}

void SceneLoader::ResetStatic() {
    // The hooked World may be going away right now: forget the hook, never touch it.
    onSceneLoaded_.clear();
    hook_ = 0;
    hookedWorld_ = nullptr;
    ++generation_;
}

}  // namespace Brenk
