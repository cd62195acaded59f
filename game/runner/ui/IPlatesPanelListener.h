#pragma once
// Who hears the plates panel's choices (the race view): the right figure with the
// pressed plate's world position, or a wrong figure.

#include "engine/base/Math.h"
#include "game/runner/views/RunnerPitType.h"

namespace QuenbyKids::Runner::UI {

class IPlatesPanelListener {
public:
    virtual ~IPlatesPanelListener() = default;
    virtual void SelectPlate(Views::RunnerPitType type, Engine::Vec2 startPoint) = 0;
    virtual void SelectWrongPlate(Views::RunnerPitType type) = 0;
};

}  // namespace QuenbyKids::Runner::UI
