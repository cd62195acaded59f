#pragma once
// The game's face of the scene loader: switching by scene value, the current
// scene as a value, and the scene-changed event (old, new), which hooks the
// engine's active-scene change only while it has subscribers. The event is a
// plain list: a throwing subscriber ends that raise (the engine logs it).
// Static for one World; main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "engine/ads/AdTypes.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/shell/Scenes.h"

namespace Brenk {

class SceneLoader : public SceneManagement::SceneLoaderBase {
public:
    using Handler = Delegate<Scenes, Scenes>;

    using SceneLoaderBase::SwitchToScene;
    static std::shared_ptr<SceneManagement::TransitionHandler> SwitchToScene(Scenes target_scene, float fade_duration = -1.0f);
    static std::shared_ptr<SceneManagement::TransitionHandler> SwitchToScene(Scenes target_scene,
                                                                             TransitionMethod transition_type,
                                                                             float fade_duration = -1.0f);
    // The active scene read as a value, ignoring case; None when it names no value.
    static Scenes GetCurrentScene();

    // ---- Scene changed (from, to)
    static void AddOnSceneLoaded(const Handler& handler);
    static void RemoveOnSceneLoaded(const Handler& handler);
    static std::size_t SceneLoadedCount() { return onSceneLoaded_.size(); }

    // A simulated transition; its interstitial comes with the ads facade and is
    // skipped until then.
    static std::shared_ptr<SceneManagement::TransitionHandler> SimulateTransition(Action on_screen_obscured,
                                                                                  bool show_ads = true,
                                                                                  float override_duration = -1.0f);
    // The banner's one-shot override of the ads facade; nothing until it exists.
    static void OverrideBannerSettings(std::optional<bool> visible = std::nullopt,
                                       Engine::BannerPosition position = Engine::BannerPosition::Undefined);

    static void ResetStatic();

private:
    static void OnActiveSceneChanged(Engine::Scene* current, Engine::Scene* next);

    static inline std::vector<Handler> onSceneLoaded_;
    static inline Engine::ConnectionToken hook_ = 0;
    static inline Engine::World* hookedWorld_ = nullptr;
    // A hook made before a reset of the statics answers nothing afterwards.
    static inline std::uint64_t generation_ = 1;
};

}  // namespace Brenk
