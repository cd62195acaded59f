#pragma once
// Who hears the lane-control block's presses (the race view).

#include "game/runner/views/ButtonAction.h"

namespace QuenbyKids::Runner::UI {

class IControlButtonListener {
public:
    virtual ~IControlButtonListener() = default;
    virtual void OnClick(Views::ButtonAction action) = 0;
};

}  // namespace QuenbyKids::Runner::UI
