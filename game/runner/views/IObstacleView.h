#pragma once
// An obstacle on the road: a simple obstacle, a springboard or a pit.

#include <functional>

#include "game/runner/views/IOnRoadObject.h"

namespace QuenbyKids::Runner::Views {

class IObstacleView : public virtual IOnRoadObject {
public:
    // The obstacle's number for analytics.
    virtual float Number() const = 0;
    virtual void DestroyObstacle() = 0;
    // Fades the obstacle out after a hit; `onHide` runs once it is gone.
    virtual void HideAfterColision(std::function<void()> onHide) = 0;
};

}  // namespace QuenbyKids::Runner::Views
