#pragma once

#include "game/runner/factories/BaseFactory.h"
#include "game/runner/factories/IVehicleFactory.h"
#include "game/runner/factories/RunnerVehicleConfig.h"

namespace QuenbyKids::Runner::Services {

class SimpleVehiclesFactory : public BaseFactory<Config::RunnerVehicleConfig, Views::IVehicleView, IVehicleFactory> {
public:
    SimpleVehiclesFactory() : BaseFactory("AllVehicles") {}
};

}  // namespace QuenbyKids::Runner::Services
