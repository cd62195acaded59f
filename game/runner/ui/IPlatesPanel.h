#pragma once
// The plates shown at a pit: one of them carries the pit's figure.

#include "game/runner/views/RunnerPitType.h"

namespace QuenbyKids::Runner::UI {

class IPlatesPanelListener;

class IPlatesPanel {
public:
    virtual ~IPlatesPanel() = default;
    virtual void Show(Views::RunnerPitType type) = 0;
    virtual void Subscribe(IPlatesPanelListener* listener) = 0;
    // How many plates it offers (the race refuses more than seven).
    virtual int PlateCount() const = 0;
};

}  // namespace QuenbyKids::Runner::UI
