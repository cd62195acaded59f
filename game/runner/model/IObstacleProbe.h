#pragma once
// Whether an obstacle stands on a short stretch of the road: asked before a lane change.

#include "engine/base/Math.h"

namespace QuenbyKids::Runner::Models {

class IObstacleProbe {
public:
    virtual ~IObstacleProbe() = default;
    // True when something a ray from `origin` along `direction` meets within `distance` carries an obstacle view.
    virtual bool HasObstacle(Engine::Vec2 origin, Engine::Vec2 direction, float distance) = 0;
};

}  // namespace QuenbyKids::Runner::Models
