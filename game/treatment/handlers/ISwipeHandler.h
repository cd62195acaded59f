#pragma once
// Turns the first touch into swipes locked to one axis: the start position, the end
// position and the result (a unit axis, or zero when it is no swipe). Screen pixels.

#include "engine/base/Math.h"
#include "engine/inject/Signal.h"

namespace Engine {
class Input;
}

namespace QuenbyKids::Molari::Core {

class ISwipeHandler {
public:
    using VectorSignal = Engine::Inject::Signal<Engine::Vec2>;

    virtual ~ISwipeHandler() = default;
    // One polling step of the frame's first touch; called once per frame.
    virtual void Swipe(const Engine::Input& input) = 0;
    virtual VectorSignal& OnSwipeStarted() = 0;
    virtual VectorSignal& OnSwipeEnded() = 0;
    // Raised right after OnSwipeEnded.
    virtual VectorSignal& OnSwiped() = 0;
};

}  // namespace QuenbyKids::Molari::Core
