#pragma once
// The base of the road's obstacles: removing one is destroying its object.

#include "game/runner/views/IObstacleView.h"
#include "game/runner/views/OnRoadObject.h"

namespace QuenbyKids::Runner::Views {

class BaseObstacle : public OnRoadObject, public virtual IObstacleView {
public:
    void DestroyObstacle() override { DestroyObject(); }
};

}  // namespace QuenbyKids::Runner::Views
