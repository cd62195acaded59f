#pragma once

#include "game/runner/factories/IBaseFactory.h"
#include "game/runner/views/IVehicleView.h"

namespace QuenbyKids::Runner::Services {

class IVehicleFactory : public virtual IBaseFactory {
public:
    // Null for an unknown key.
    virtual Views::IVehicleView* Create(const std::string& key) = 0;
};

}  // namespace QuenbyKids::Runner::Services
