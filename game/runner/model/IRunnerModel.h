#pragma once
// The race as the race mediator drives it: its factories and analytics, the launch
// with the chosen vehicle and the current patient, one tick per fixed step, the
// lane-button presses, and the distance driven of the track.

#include <memory>

#include "game/runner/views/ButtonAction.h"

namespace QuenbyKids::Molari::Core::Models {
class IPatientModel;
}
namespace QuenbyKids::Molari::Core::Services {
class IAnalyticsService;
}
namespace QuenbyKids::Runner::Config {
class RunnerBaseConfig;
}
namespace QuenbyKids::Runner::Services {
class FinishLineFactory;
class IGiftFactory;
class IObstacleFactory;
class IRoadFactory;
class IVehicleFactory;
}  // namespace QuenbyKids::Runner::Services

namespace QuenbyKids::Runner::Models {

class IRunnerModelListener;

class IRunnerModel {
public:
    virtual ~IRunnerModel() = default;
    virtual std::shared_ptr<Services::IRoadFactory> RoadFactory() const = 0;
    virtual void SetRoadFactory(std::shared_ptr<Services::IRoadFactory> factory) = 0;
    virtual std::shared_ptr<Services::IVehicleFactory> VehicleFactory() const = 0;
    virtual void SetVehicleFactory(std::shared_ptr<Services::IVehicleFactory> factory) = 0;
    virtual std::shared_ptr<Services::IObstacleFactory> SimpleObstacleFactory() const = 0;
    virtual void SetSimpleObstacleFactory(std::shared_ptr<Services::IObstacleFactory> factory) = 0;
    virtual std::shared_ptr<Services::IGiftFactory> GiftFactory() const = 0;
    virtual void SetGiftFactory(std::shared_ptr<Services::IGiftFactory> factory) = 0;
    virtual std::shared_ptr<QuenbyKids::Molari::Core::Services::IAnalyticsService> AnalyticsService() const = 0;
    virtual void SetAnalyticsService(std::shared_ptr<QuenbyKids::Molari::Core::Services::IAnalyticsService> service) = 0;
    virtual std::shared_ptr<Services::FinishLineFactory> FinishLineFactory() const = 0;
    virtual void SetFinishLineFactory(std::shared_ptr<Services::FinishLineFactory> factory) = 0;

    // Throws std::runtime_error when a required factory, the road "main" or the vehicle is missing.
    virtual void Launch(std::shared_ptr<const Config::RunnerBaseConfig> config,
                        std::shared_ptr<QuenbyKids::Molari::Core::Models::IPatientModel> patient) = 0;
    virtual void Tick() = 0;
    virtual void Action(Views::ButtonAction action) = 0;
    virtual float CurrentDistance() const = 0;
    virtual float MaxDistance() const = 0;
    virtual void Subscribe(IRunnerModelListener* listener) = 0;
};

}  // namespace QuenbyKids::Runner::Models
