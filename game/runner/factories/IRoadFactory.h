#pragma once

#include "game/runner/factories/IBaseFactory.h"
#include "game/runner/views/IRoadView.h"

namespace QuenbyKids::Runner::Services {

class IRoadFactory : public virtual IBaseFactory {
public:
    // Null for an unknown key.
    virtual Views::IRoadView* Create(const std::string& key) = 0;
};

}  // namespace QuenbyKids::Runner::Services
