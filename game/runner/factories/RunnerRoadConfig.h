#pragma once
// The record of a road: only names the kind.

#include "game/runner/factories/RunnerBaseConfig.h"

namespace QuenbyKids::Runner::Config {

class RunnerRoadConfig : public RunnerBaseConfig {};

}  // namespace QuenbyKids::Runner::Config
