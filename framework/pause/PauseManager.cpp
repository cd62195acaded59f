/*
 * Turns a change of the pause flag into its effects: time scale and audio first, then the guard
 * routine, then the event. Buttons, the panel and the application's background events go through
 * SetPause, which ignores repeats, so the effects run once per change.
 */
#include "framework/pause/PauseManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/routines/Routine.h"
#include "framework/services/ApplicationEventAgent.h"
#include "framework/services/AwakeStatic.h"
#include "framework/services/CoroutineHandler.h"
#include "framework/services/StaticState.h"
#include "services/ads/AdsInterop.h"

namespace Brenk {
namespace {

const bool g_registered = (StaticState::OnReset(&PauseManager::ResetStatic), true);

// Ends with the pause; until then undoes any raise of the time scale at each fixed step.
Engine::Routine UpdateTimeScale() {
    while (PauseManager::IsPaused()) {
        if (StaticState::HasWorld()) StaticState::World().SetTimeScale(0.0f);
        co_await Engine::NextFixedStep{};
    }
}

}  // namespace

void PauseManager::SetPause(bool pause, bool save_state) {
    (void)g_registered;
    if (paused_ == pause) return;
    // The flag must change before the guard starts, since the guard's loop ends as soon as
    // IsPaused is false.
    paused_ = pause;
    if (save_state) game_paused_ = pause;
    ApplyToWorld(pause);
    if (pause) StartTimeScaleGuard();
    pauseEvent_.Invoke(pause);
}

void PauseManager::ApplyToWorld(bool pause) {
    if (!StaticState::HasWorld()) return;
    Engine::World& world = StaticState::World();
    // Resuming means full speed, not whatever the scale was before.
    world.SetTimeScale(pause ? 0.0f : 1.0f);
    if (Engine::AudioDevice* audio = Engine::AudioDevice::Find(world)) audio->Listener().SetPaused(pause);
}

void PauseManager::StartTimeScaleGuard() {
    if (!StaticState::HasWorld()) return;
    CoroutineHandler::Start(UpdateTimeScale());
}

void PauseManager::StaticAwake() {
    AwakeStatic::Done<PauseManager>();
    // A second call must not add the handler twice.
    if (subscribed_) return;
    ApplicationEventAgent::AddOnPause(&PauseManager::OnApplicationPause);
    subscribed_ = true;
}

void PauseManager::OnApplicationPause(bool pause) {
    // If the user paused first, both the leaving and the returning call stop here and the pause
    // stays. Otherwise leaving sets the pause without marking it as the user's, and returning
    // lifts it.
    if (game_paused_ || ADS::Core::AdsInterop::isFullscreenAdVisible()) return;
    SetPause(pause, false);
}

void PauseManager::ResetStatic() {
    paused_ = false;
    game_paused_ = false;
    subscribed_ = false;
    pauseEvent_.Clear();
}

}  // namespace Brenk
