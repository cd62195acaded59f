#pragma once
// The record of a finish line: only names the kind.

#include "game/runner/factories/RunnerBaseConfig.h"

namespace QuenbyKids::Runner::Config {

class RunnerFinishLineConfig : public RunnerBaseConfig {};

}  // namespace QuenbyKids::Runner::Config
