/*
 * Routes a finished offer one of two ways: a running handler gets it through its virtual
 * CompleteOffer, otherwise the loader's suspended scene name decides whether a new switch starts.
 */
#include "framework/scenes/SceneOfferExtension.h"

#include "framework/scenes/SceneLoaderBase.h"

namespace Brenk {

void SceneOfferExtension::CompleteOffer(ISceneOffer& offer) {
    using Loader = SceneManagement::SceneLoaderBase;
    if (const auto running = Loader::GetTransitionHandler()) {
        running->CompleteOffer(offer);
        return;
    }
    const std::string suspended = Loader::GetSuspendedSceneName();
    Loader::LogMessage("Complete Offer and continue load: " + suspended);
    if (suspended.empty()) {
        Loader::LogMessage("No interrupted switch to continue; staying in " + Loader::GetCurrentSceneName(), true);
        return;
    }
    // Transition handlers read a negative duration as the settings' transition_duration.
    Loader::SwitchToScene(suspended, -1.0f);
}

}  // namespace Brenk
