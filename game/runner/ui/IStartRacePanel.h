#pragma once
// The count-in before the launch: shows itself, plays its animation and calls the
// callback when the animation ends.

#include <functional>

namespace QuenbyKids::Runner::UI {

class IStartRacePanel {
public:
    virtual ~IStartRacePanel() = default;
    virtual void ShowWithCallback(std::function<void()> callback) = 0;
};

}  // namespace QuenbyKids::Runner::UI
