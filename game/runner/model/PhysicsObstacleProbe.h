#pragma once
// The obstacle probe over the scene's 2D colliders.

#include <vector>

#include "engine/physics/RaycastHit2D.h"
#include "game/runner/model/IObstacleProbe.h"

namespace QuenbyKids::Runner::Models {

class PhysicsObstacleProbe final : public IObstacleProbe {
public:
    bool HasObstacle(Engine::Vec2 origin, Engine::Vec2 direction, float distance) override;

private:
    std::vector<Engine::RaycastHit2D> hits_;  // reused for every probe
};

}  // namespace QuenbyKids::Runner::Models
