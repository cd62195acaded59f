/*
 * Makes roads from the "Roads" list, using the shared loading and creation unchanged, so the view
 * is not told its key.
 */
#pragma once

#include "game/runner/factories/BaseFactory.h"
#include "game/runner/factories/IRoadFactory.h"
#include "game/runner/factories/RunnerRoadConfig.h"

namespace QuenbyKids::Runner::Services {

class RoadFactory : public BaseFactory<Config::RunnerRoadConfig, Views::IRoadView, IRoadFactory> {
public:
    RoadFactory() : BaseFactory("Roads") {}
};

}  // namespace QuenbyKids::Runner::Services
