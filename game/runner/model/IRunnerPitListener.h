#pragma once
// Who hears that the vehicle stands at a pit (the race mediator, which shows the plates).

namespace QuenbyKids::Runner::Views {
class IPitObstacleView;
}

namespace QuenbyKids::Runner::Models {

class IRunnerPitListener {
public:
    virtual ~IRunnerPitListener() = default;
    virtual void OnFacedWithPit(Views::IPitObstacleView& pit) = 0;
};

}  // namespace QuenbyKids::Runner::Models
