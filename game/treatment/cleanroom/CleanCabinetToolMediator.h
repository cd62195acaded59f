#pragma once
// The mop's sound: the scrub handler asks for it on the scrub moves.

#include "engine/inject/Mediator.h"
#include "game/treatment/cleanroom/CleanCabinetTool.h"

namespace QuenbyKids::Molari::UI {

class CleanCabinetToolMediator final : public Engine::Inject::Mediator<Views::CleanCabinetTool> {
public:
    static constexpr const char* MOP_SOUND = "628";

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnPlaySound();
    void OnStopSound() {}
};

}  // namespace QuenbyKids::Molari::UI
