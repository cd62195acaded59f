#pragma once
// Simple obstacles and the springboard "tramp".

#include "game/runner/factories/ObstacleFactory.h"
#include "game/runner/factories/RunnerSimpleObstacleConfig.h"

namespace QuenbyKids::Runner::Services {

class SimpleObstacleFactory : public ObstacleFactory<Config::RunnerSimpleObstacleConfig> {
public:
    SimpleObstacleFactory() : ObstacleFactory("Obstacles") {}
};

}  // namespace QuenbyKids::Runner::Services
