#pragma once
// Scene switching for the whole application, one transition at a time. A
// switch makes a transition handler, which fades the screen out, raises the
// screen-obscured event, asks the scene offers (highest priority first), runs
// the loadables queued for the next scene, loads the target and fades back in
// while reporting progress. The loader keeps the offers, the loadables queue,
// the previous scene and the scene a redirecting offer interrupted. Out of the
// zero scene "InitScene" it switches to the settings' first scene by itself.
// Static for one World; main thread only.
//
// Contents: switching · transition state · scenes · events · loadables ·
// offers · used by the handlers · start-up.

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/SceneManager.h"
#include "framework/scenes/ILoadable.h"
#include "framework/scenes/ISceneOffer.h"
#include "framework/scenes/TransitionHandler.h"
#include "framework/services/Delegate.h"
#include "framework/services/ModuleLog.h"
#include "framework/services/SafeEvent.h"
#include "framework/services/TransitionMethod.h"

namespace Brenk::SceneManagement {

class SceneLoaderBase {
public:
    static constexpr std::string_view zero_scene = "InitScene";
    static constexpr std::string_view none_scene = "None";
    static constexpr std::string_view transition_simulation = "Simulation-Scene";

    // ---- Switching. Each returns the transition in progress afterwards: the new one,
    // the one already running (a second switch is refused), or null (an invalid target).
    // A negative duration means the settings' transition_duration.
    static std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target_scene, float fade_duration = -1.0f);
    // Default takes the settings' method; None fades in no time.
    static std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target_scene, TransitionMethod transition_type,
                                                            float fade_duration = -1.0f);
    static std::shared_ptr<TransitionHandler> SwitchViaEmpty(const std::string& target_scene);
    // A fade out and in without a scene change; `show_ads` may show an ad once covered.
    static std::shared_ptr<TransitionHandler> SimulateTransition(Action on_screen_obscured, Action show_ads,
                                                                 float override_duration = -1.0f);
    // A simulated transition named `name` that asks the offers.
    static std::shared_ptr<TransitionHandler> SimulateTransition(const std::string& name, Action on_screen_obscured,
                                                                 float override_duration = -1.0f);
    static std::shared_ptr<TransitionHandler> ApplyTransition(std::shared_ptr<TransitionHandler> handler);
    static void SwithToFirstScene();

    // ---- Transition state
    static bool IsLoadingLevel();
    static std::shared_ptr<TransitionHandler> GetTransitionHandler();
    // The target of the transition in progress, else the current scene.
    static std::string GetTargetSceneName();
    // Redirects the transition in progress (offers with a scene of their own).
    static void SetTargetScene(const std::string& scene);
    static std::string GetSuspendedSceneName();
    static std::string GetPreviousSceneName();

    // ---- Scenes
    static std::string GetCurrentSceneName();
    static std::string GetStringCurrentScene() { return GetCurrentSceneName(); }
    // The active scene is named `scene_name` (ignoring case), or is the zero scene and `scene_name` is "None".
    static bool IsSceneActive(std::string_view scene_name);
    // The active scene's name equals `scene_name`, ignoring case.
    static bool IsActiveSceneNamed(std::string_view scene_name);
    static std::string first_scene();
    static float transition_duration();

    // ---- Events
    // Once per transition, when the covering fade has ended.
    static void AddOnScreenObscured(const Action& handler);
    static void RemoveOnScreenObscured(const Action& handler);
    // The load progress of the transition, 0 to 1.
    static void AddOnLoadProgressChange(const Delegate<float>& handler);
    static void RemoveOnLoadProgressChange(const Delegate<float>& handler);
    // A transition that cannot go on (no target and no first scene in the build), with the
    // scene it gave up on. The screen stays covered; the warning panel shows its
    // try-again-later message here.
    static void AddOnTransitionFailed(const Delegate<const std::string&>& handler);
    static void RemoveOnTransitionFailed(const Delegate<const std::string&>& handler);

    // ---- Loadables queued for the next transition
    // Ignored when null or done. Not owned: the loadable leaves the queue when destroyed.
    static void AddLoadable(ILoadable* loadable);
    // The same, kept alive by the queue until it leaves it.
    static void AddLoadable(std::shared_ptr<ILoadable> loadable);
    // Out of the queue without disposing (a loadable going away, or no longer needed).
    static void ForgetLoadable(const ILoadable* loadable);
    static bool IsQueued(const ILoadable* loadable);
    static const std::list<ILoadable*>& QueuedLoadables();
    // Empties the queue (the runner, when it ends).
    static void ClearLoadables();
    static void RemoveLoadable(ILoadable* loadable);
    // Disposes and removes every queued loadable with that identifier.
    static void RemoveLoadable(const std::string& identifier);
    template <class T>
    static T* FindLoadable();
    // Whether a queued loadable is not done; when none is, the queue is emptied.
    static bool IsResourcesAreWaiting();
    // The queue runner (LoadResources); empty when none waits.
    static Engine::Routine LoadResourcesAction();
    static std::size_t QueuedLoadableCount();

    // ---- Offers
    static void AddOffer(std::shared_ptr<ISceneOffer> offer);
    static void RemoveOffer(const ISceneOffer* offer);
    template <class T>
    static void RemoveOffers();
    template <class T>
    static std::shared_ptr<T> FindOffer();
    static std::size_t OfferCount();

    // ---- Used by the transition handlers
    // By value: a redirecting offer changes the transition's target while it is asked.
    static OfferReply CheckAllOffers(std::string current_scene, std::string target_scene);
    static void ScreenObscured();
    // Reported to the progress handlers; within a transition never below the last report.
    static void ChangeLoadProgress(float percent);
    static void CompleteTransition();
    static void LogMessage(std::string_view msg, bool error = false);
    static std::string LogTag();
    // Starts the single or additive load of `target_scene`, falling back to the settings'
    // first scene (which then becomes the target); null when neither is in the build.
    static std::shared_ptr<Engine::AsyncOperation> LoadTargetScene(std::string& target_scene, Engine::LoadSceneMode mode);

    // ---- Start-up: the load-time initialiser. In "InitScene" only: at the end of this
    // frame, on the persistent routine host, the switch to the settings' first scene.
    static void StaticAwake();

    static void ResetStatic();

private:
    static void InitializeSceneOffers();
    static void SortOffers();
    static void TrySetPreviousSceneName(const std::string& scene);
    static std::string OfferText(ISceneOffer& offer);
    static void DropUnqueued();
    static Engine::Routine FirstSceneAtEndOfFrame();

    static inline std::list<ILoadable*> loaddable_list;
    static inline std::vector<std::shared_ptr<ILoadable>> kept_loadables;
    static inline std::unique_ptr<std::vector<std::shared_ptr<ISceneOffer>>> offers_list;
    static inline SafeEvent<> screenObscured;
    static inline std::vector<Delegate<float>> onLoadProgressChange;
    static inline SafeEvent<const std::string&> transitionFailed;
    static inline float reported_progress = 0.0f;
    static inline std::string suspended_scene;
    static inline std::string previous_scene = "None";
    static inline std::shared_ptr<TransitionHandler> transition_handler;
};

// ---- Template bodies

template <class T>
T* SceneLoaderBase::FindLoadable() {
    for (ILoadable* l : loaddable_list)
        if (T* t = dynamic_cast<T*>(l)) return t;
    return nullptr;
}

template <class T>
void SceneLoaderBase::RemoveOffers() {
    if (!offers_list) return;
    for (std::size_t i = offers_list->size(); i-- > 0;) {
        ISceneOffer* offer = (*offers_list)[i].get();
        if (dynamic_cast<T*>(offer) == nullptr) continue;
        LogMessage("Remove Scene Offer: " + OfferText(*offer));
        offers_list->erase(offers_list->begin() + static_cast<std::ptrdiff_t>(i));
    }
}

template <class T>
std::shared_ptr<T> SceneLoaderBase::FindOffer() {
    if (!offers_list) InitializeSceneOffers();
    for (const auto& offer : *offers_list)
        if (auto t = std::dynamic_pointer_cast<T>(offer)) return t;
    return nullptr;
}

}  // namespace Brenk::SceneManagement
