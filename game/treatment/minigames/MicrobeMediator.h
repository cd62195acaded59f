/*
 * Connects a microbe view's click signal to one fixed sound effect, with the listener added on
 * registration and taken off on removal.
 */
#pragma once
// A tapped microbe plays "601".

#include "engine/inject/Mediator.h"
#include "game/treatment/minigames/MicrobeView.h"

namespace QuenbyKids::Molari::UI {

class MicrobeMediator final : public Engine::Inject::Mediator<Views::MicrobeView> {
public:
    static constexpr const char* CLICK_SOUND = "601";

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnMicrobeClick();
};

}  // namespace QuenbyKids::Molari::UI
