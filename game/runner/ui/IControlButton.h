#pragma once
// The lane-control block: passes the unmediated lane buttons' presses to its listener.

namespace QuenbyKids::Runner::UI {

class IControlButtonListener;

class IControlButton {
public:
    virtual ~IControlButton() = default;
    virtual void Subscribe(IControlButtonListener* listener) = 0;
};

}  // namespace QuenbyKids::Runner::UI
