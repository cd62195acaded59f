/*
 * Makes pits from the "Pits" list; ObstacleFactory gives each created view its key.
 */
#pragma once

#include "game/runner/factories/ObstacleFactory.h"
#include "game/runner/factories/RunnerPitObstacleConfig.h"

namespace QuenbyKids::Runner::Services {

class PitObstacleFactory : public ObstacleFactory<Config::RunnerPitObstacleConfig> {
public:
    PitObstacleFactory() : ObstacleFactory("Pits") {}
};

}  // namespace QuenbyKids::Runner::Services
