#pragma once
// A gift on the road, collected by driving into it.

#include "engine/base/Math.h"
#include "game/runner/views/IOnRoadObject.h"

namespace QuenbyKids::Runner::Views {

class IGiftView : public virtual IOnRoadObject {
public:
    // Starts the flight to the collect end point; the gift is destroyed when it lands.
    virtual void Collect() = 0;
    // Where the gift flies (world position).
    virtual void SetCollectEndPoint(Engine::Vec2 point) = 0;
};

}  // namespace QuenbyKids::Runner::Views
