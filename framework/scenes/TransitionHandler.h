#pragma once
// One scene transition. The scene loader accepts it (ApplyTransition), which
// arms it for the next frame; from then on it drives itself through the
// next-frame queue, the screen fade's callbacks and routines on the persistent
// routine host, and hands the loader back with CompleteTransition. Nothing
// happens in the frame of the call. Single use: once its load has started it
// is refused again. Settings return the handler, for chained calls.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/routines/Routine.h"
#include "framework/scenes/OfferReply.h"

namespace Brenk {
class ISceneOffer;
}

namespace Brenk::SceneManagement {

class TransitionHandler : public std::enable_shared_from_this<TransitionHandler> {
public:
    static constexpr std::uint8_t loadStateAwake = 0;
    static constexpr std::uint8_t loadStateWaitOfPrepare = 1;
    static constexpr std::uint8_t loadStatePrepare = 2;

    // A negative duration means the settings' transition_duration.
    TransitionHandler(std::string scene, float duration);
    virtual ~TransitionHandler();
    TransitionHandler(const TransitionHandler&) = delete;
    TransitionHandler& operator=(const TransitionHandler&) = delete;

    // ---- Settings (negative durations: the settings' duration)
    TransitionHandler& FadeInDuration(float in_fade);
    TransitionHandler& FadeOutDuration(float out_fade);
    TransitionHandler& VisibleLoading(bool visible_loading_ui);
    // Clear (0, 0, 0, 0): the fade's own colour.
    TransitionHandler& FadeColor(Engine::Color fade_color);
    TransitionHandler& HandleILoadable(bool handle_all_resources);
    TransitionHandler& AllowScreenObscuredEvent(bool allow);
    // While false the transition holds before the new scene becomes active.
    virtual TransitionHandler& AllowSceneActivation(bool allow);
    TransitionHandler& AllowSceneActivation() { return AllowSceneActivation(true); }

    // ---- Queries and control
    bool IsSceneActivationAllowed() const { return allow_done_transition; }
    // Ends the transition in progress at once: its load stops, the screen clears without a fade.
    static void Stop();
    // An offer that finished while this transition runs.
    virtual void CompleteOffer(ISceneOffer& offer);
    virtual std::string_view ClassName() const = 0;

    const std::string& TargetScene() const { return target_scene; }
    float FadeInDurationValue() const { return fade_in_duration; }
    float FadeOutDurationValue() const { return fade_out_duration; }
    std::uint8_t LoadState() const { return loadState; }

    // ---- Used by the scene loader only
    bool IsValid();
    void SetTargetScene(std::string scene) { target_scene = std::move(scene); }

protected:
    virtual void PrepareTransition() = 0;
    // The load routine, started once the offers have answered. It holds the handler
    // (shared_from_this) for as long as it runs.
    virtual Engine::Routine LoadAction() = 0;
    // Uncovers the screen without a callback and hands the loader back at once.
    virtual void Complete();
    // Called when the load routine is stopped, to let go of what it holds.
    virtual void StopLoad();

    // ---- Steps shared by the kinds
    void ScreenObscured();
    void CheckAllOffers(const std::string& current_scene);
    void WaitForAdsToClose();
    void ContinueLoad();
    void ReportProgress(float percent);
    // Runs the queued loadables (one frame when none waits).
    static Engine::Routine RunLoadables();

    float fade_out_duration;
    float fade_in_duration;
    bool visible_loading_ui = true;
    bool handle_loadables = true;
    bool allow_screen_obscured_event = true;
    Engine::Color fade_color{0, 0, 0, 0};
    std::string target_scene;
    std::uint8_t loadState = loadStateAwake;
    bool allow_done_transition = true;
    // Set once the load routine has started; the handler then counts as used.
    bool loadActionSet = false;
    Engine::RoutineHandle loadAction;
    // Set by Complete (or a stop): later callbacks of this transition do nothing.
    bool completed = false;

private:
    void NextFrameInit();
    void ContinueLoadAfterAdsOfferDone(bool adsVisible);
    bool waitingForAds_ = false;
};

}  // namespace Brenk::SceneManagement
