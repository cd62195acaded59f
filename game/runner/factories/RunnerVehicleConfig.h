#pragma once
// The record of a vehicle: only names the kind.

#include "game/runner/factories/RunnerBaseConfig.h"

namespace QuenbyKids::Runner::Config {

class RunnerVehicleConfig : public RunnerBaseConfig {};

}  // namespace QuenbyKids::Runner::Config
