/*
 * Records the default settings once and ties the tween system to PauseManager's event. The system
 * is looked up at each event instead of being kept, so no pointer outlives its world.
 */
#include "framework/pause/TweenEngineInit.h"

#include "engine/base/Log.h"
#include "engine/tween/TweenSystem.h"
#include "framework/pause/PauseManager.h"
#include "framework/services/AwakeStatic.h"
#include "framework/services/StaticState.h"

namespace Brenk {
namespace {

const bool g_registered = (StaticState::OnReset(&TweenEngineInit::ResetStatic), true);

Engine::TweenSystem* Tweens() {
    return StaticState::HasWorld() ? Engine::TweenSystem::Find(StaticState::World()) : nullptr;
}

}  // namespace

TweenEngineInit::Settings TweenEngineInit::settings_{};

void TweenEngineInit::InitDefault() {
    (void)g_registered;
    AwakeStatic::Done<TweenEngineInit>();
    if (initialised_) return;
    settings_ = Settings{};
    initialised_ = true;
    // The listener is added all the same, so a tween system present at a later pause is still
    // used.
    if (Tweens() == nullptr) Engine::Log::Warning("TweenEngineInit: no tween system in this world; pausing leaves tweens alone");
    PauseManager::OnPause().Add(&TweenEngineInit::OnPause);
}

void TweenEngineInit::OnPause(bool paused) {
    Engine::TweenSystem* tweens = Tweens();
    if (tweens == nullptr) return;
    if (paused) {
        // PauseAll remembers exactly what it stopped; a tween already paused is not among them.
        tweens->PauseAll();
        pausedAll_ = true;
    } else if (pausedAll_) {
        tweens->PlayAll();
        pausedAll_ = false;
    }
}

// The listener is not removed here; PauseManager's own reset clears its event.
void TweenEngineInit::ResetStatic() {
    initialised_ = false;
    pausedAll_ = false;
    settings_ = Settings{};
}

}  // namespace Brenk
