#pragma once

#include "game/runner/factories/IBaseFactory.h"
#include "game/runner/views/IObstacleView.h"

namespace QuenbyKids::Runner::Services {

class IObstacleFactory : public virtual IBaseFactory {
public:
    // Null for an unknown key.
    virtual Views::IObstacleView* Create(const std::string& key) = 0;
    // A record drawn at random; null when there is none.
    virtual Views::IObstacleView* Create() = 0;
};

}  // namespace QuenbyKids::Runner::Services
