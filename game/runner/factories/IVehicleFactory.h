#pragma once

#include <memory>

#include "game/runner/factories/IBaseFactory.h"
#include "game/runner/factories/RunnerBaseConfig.h"
#include "game/runner/views/IVehicleView.h"

namespace QuenbyKids::Runner::Services {

class IVehicleFactory : public virtual IBaseFactory {
public:
    // Null for an unknown key.
    virtual Views::IVehicleView* Create(const std::string& key) = 0;
    // The first record of that key (the choice buttons show its picture); null when none.
    virtual std::shared_ptr<const Config::RunnerBaseConfig> Record(const std::string& key) const = 0;
};

}  // namespace QuenbyKids::Runner::Services
