#pragma once
// Turns the pointer into scrub events: a press, each movement while pressed, a release.
// Positions are screen pixels.

#include "engine/base/Math.h"
#include "engine/inject/Signal.h"

namespace Engine {
class Input;
}

namespace QuenbyKids::Molari::Core {

class IScrubHandler {
public:
    using PositionSignal = Engine::Inject::Signal<Engine::Vec2>;

    virtual ~IScrubHandler() = default;
    // One polling step of the frame's pointer; called once per frame.
    virtual void ScrubIteration(const Engine::Input& input) = 0;
    // Forgets a press in progress.
    virtual void Reset() = 0;
    virtual PositionSignal& OnScrubStarted() = 0;
    virtual PositionSignal& OnScrub() = 0;
    virtual PositionSignal& OnScrubEnded() = 0;
};

}  // namespace QuenbyKids::Molari::Core
