#pragma once
// The record of a simple obstacle or the springboard: only names the kind.

#include "game/runner/factories/RunnerBaseConfig.h"

namespace QuenbyKids::Runner::Config {

class RunnerSimpleObstacleConfig : public RunnerBaseConfig {};

}  // namespace QuenbyKids::Runner::Config
