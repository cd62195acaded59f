#pragma once
// A simulated transition named `transition_name` that asks the offers: a
// redirecting offer's scene is loaded on top and shown until the offer
// completes (CompleteOffer), then it is unloaded and the transition ends where
// it began. No caller in this game.

#include <string>

#include "framework/scenes/TransitionHandler.h"
#include "framework/services/Delegate.h"

namespace Brenk::SceneManagement {

class SimulationTransitionOffersHandler : public TransitionHandler {
public:
    SimulationTransitionOffersHandler(std::string transition_name, Action screen_changed, float override_duration);

    void CompleteOffer(ISceneOffer& offer) override;
    std::string_view ClassName() const override { return "SimulationTransitionOffersHandler"; }

protected:
    void PrepareTransition() override;
    Engine::Routine LoadAction() override;

private:
    void ScreenGotObscured();
    Engine::Routine OfferSceneRoutine();

    const Action screen_changed;
    const std::string transition_name;
};

}  // namespace Brenk::SceneManagement
