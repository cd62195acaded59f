/*
 * Puts a timed gate in front of the base offer's own check. The first CanBeShown call made while a
 * World exists starts the timer, and the answer stays false until the static flag is raised.
 */
#include "game/shell/InterstitialAdsOffer.h"

#include "engine/base/Log.h"
#include "engine/tween/TweenSystem.h"
#include "framework/scenes/InitializeSceneOffer.h"
#include "framework/services/StaticState.h"

namespace Brenk::SceneManagement {
namespace {
const bool g_registered = (StaticState::OnReset(&InterstitialAdsOffer::ResetStatic), true);
}

InterstitialAdsOffer::InterstitialAdsOffer()
    : not_allowed_interstitial{"None", "Consent", "InitScene", "MainMenu", "RateMeScene", "HomeADSBox", "main_menu", "runner", "test"} {
    (void)g_registered;
}

bool InterstitialAdsOffer::CanBeShown(const std::string& current_scene) {
    // The tween needs a World, so without one the start is left to a later call; delayStarted_
    // keeps repeated calls from starting a second timer.
    if (!delayStarted_ && StaticState::HasWorld()) {
        delayStarted_ = true;
        _delay = Engine::TweenSystem::For(StaticState::World())
                     .DelayedCall(kUnlockSeconds,
                                  [] {
                                      unlocked_ = true;
                                      Engine::Log::Info("[Ads] Interstitials unlocked");
                                  })
                     .SetUnscaledTime();
    }
    // The flag is tested first, so the base check does not run while interstitials are locked.
    return unlocked_ && InterstitialAdsBaseOffer::CanBeShown(current_scene);
}

void InterstitialAdsOffer::Mark() { InitializeSceneOffer::Mark<InterstitialAdsOffer>("Brenk.SceneManagement.InterstitialAdsOffer"); }

void InterstitialAdsOffer::ResetStatic() { unlocked_ = false; }

}  // namespace Brenk::SceneManagement
