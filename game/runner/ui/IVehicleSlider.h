#pragma once
// The vehicle choice: one button per vehicle of the list.

#include <vector>

#include "game/runner/factories/VehicleEntity.h"

namespace QuenbyKids::Runner::Services {
class IVehicleFactory;
}

namespace QuenbyKids::Runner::UI {

class IVehicleSliderListener;
class VehicleButton;

class IVehicleSlider {
public:
    virtual ~IVehicleSlider() = default;
    virtual void OnClick(VehicleButton& button, bool flag) = 0;
    virtual void Subscribe(IVehicleSliderListener* listener) = 0;
    virtual void Init(const std::vector<Config::VehicleEntity>& vehicles, Services::IVehicleFactory& factory) = 0;
};

}  // namespace QuenbyKids::Runner::UI
