#pragma once
// Who hears a vehicle button press on the slider (the race view).

namespace QuenbyKids::Runner::UI {

class VehicleButton;

class IVehicleSliderListener {
public:
    virtual ~IVehicleSliderListener() = default;
    virtual void SelectVehicle(VehicleButton& button, bool flag) = 0;
};

}  // namespace QuenbyKids::Runner::UI
