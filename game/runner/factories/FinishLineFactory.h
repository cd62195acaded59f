/*
 * Makes finish lines from the "FinishLines" list; with no interface of its own, it is used by its
 * concrete type.
 */
#pragma once

#include "game/runner/factories/BaseFactory.h"
#include "game/runner/factories/RunnerFinishLineConfig.h"
#include "game/runner/views/FinishLineView.h"

namespace QuenbyKids::Runner::Services {

class FinishLineFactory : public BaseFactory<Config::RunnerFinishLineConfig, Views::FinishLineView> {
public:
    FinishLineFactory() : BaseFactory("FinishLines") {}
};

}  // namespace QuenbyKids::Runner::Services
