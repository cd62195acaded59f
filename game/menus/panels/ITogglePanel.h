#pragma once
// A panel of the main menu that scene buttons show and hide (PanelToggleButton).

namespace QuenbyKids::Molari::UI {

class ITogglePanel {
public:
    virtual ~ITogglePanel() = default;
    virtual void Toggle(bool show) = 0;
};

}  // namespace QuenbyKids::Molari::UI
