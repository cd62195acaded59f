#pragma once
// The record of a gift on the road: only names the kind.

#include "game/runner/factories/RunnerBaseConfig.h"

namespace QuenbyKids::Runner::Config {

class RunnerGiftConfig : public RunnerBaseConfig {};

}  // namespace QuenbyKids::Runner::Config
