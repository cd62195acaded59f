#pragma once
// The race's pits: their factory, who hears a pit met, and the plate that closed it.

#include <memory>

namespace QuenbyKids::Runner::Services {
class IObstacleFactory;
}

namespace QuenbyKids::Runner::Models {

class IRunnerPitListener;

class IRunnerModelPitObstacles {
public:
    virtual ~IRunnerModelPitObstacles() = default;
    virtual std::shared_ptr<Services::IObstacleFactory> PitObstacleFactory() const = 0;
    virtual void SetPitObstacleFactory(std::shared_ptr<Services::IObstacleFactory> factory) = 0;
    virtual void SubscribePit(IRunnerPitListener* listener) = 0;
    // A plate has closed the pit: the vehicle drives on.
    virtual void PlateToPit() = 0;
};

}  // namespace QuenbyKids::Runner::Models
