#pragma once
// The record of a pit: only names the kind.

#include "game/runner/factories/RunnerBaseConfig.h"

namespace QuenbyKids::Runner::Config {

class RunnerPitObstacleConfig : public RunnerBaseConfig {};

}  // namespace QuenbyKids::Runner::Config
