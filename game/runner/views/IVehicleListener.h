#pragma once
// Who hears the vehicle's contacts (the race model).

namespace QuenbyKids::Runner::Views {

class IObstacleView;
class IGiftView;

class IVehicleListener {
public:
    virtual ~IVehicleListener() = default;
    virtual void FacedWithObstacles(IObstacleView& obstacle) = 0;
    virtual void CollectGift(IGiftView& gift) = 0;
};

}  // namespace QuenbyKids::Runner::Views
