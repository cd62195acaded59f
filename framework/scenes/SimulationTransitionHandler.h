#pragma once
// A fade out and in without a scene change and without offers: once the
// screen is covered it may show an ad (and waits for it to close), runs waiting
// loadables, then uncovers and calls `screen_changed`. No caller in this game.

#include "framework/scenes/TransitionHandler.h"
#include "framework/services/Delegate.h"

namespace Brenk::SceneManagement {

class SimulationTransitionHandler : public TransitionHandler {
public:
    static constexpr std::string_view kTargetScene = "Simulation-Scene";

    SimulationTransitionHandler(Action screen_changed, Action show_ads, float override_duration);
    std::string_view ClassName() const override { return "SimulationTransitionHandler"; }

protected:
    void PrepareTransition() override;
    Engine::Routine LoadAction() override;

private:
    void ScreenGotObscured();

    const Action show_ads;
    const Action screen_changed;
};

}  // namespace Brenk::SceneManagement
