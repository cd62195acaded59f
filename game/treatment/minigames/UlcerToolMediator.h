#pragma once
// The laser's sounds: "2314" on its first pick-up, "608" looped at the FX group's volume
// while it heals, and the FX group stopped when the heal ends, the laser is put back or
// its sound is stopped.

#include "engine/inject/Mediator.h"
#include "game/treatment/minigames/UlcerToolView.h"

namespace QuenbyKids::Molari::UI {

class UlcerToolMediator final : public Engine::Inject::Mediator<Views::UlcerToolView> {
public:
    static constexpr const char* FIRST_TAKE_VOICE = "2314";
    static constexpr const char* HEAL_SOUND = "608";

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnFirstTake();
    void OnBeginHeal(Views::ToolView* tool);
    void OnEndHeal(Views::ToolView* tool);
    void StopSound();
};

}  // namespace QuenbyKids::Molari::UI
