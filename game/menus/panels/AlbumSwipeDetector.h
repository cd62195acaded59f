#pragma once
// Turns a one-finger swipe on the album into a direction: from where the first
// touch began to where it ended, normalised, within 30 degrees of an axis
// (strict tests against 0.5). No minimum length; the mouse is not read.

#include "engine/base/Math.h"
#include "engine/base/Owned.h"
#include "engine/core/Component.h"
#include "engine/inject/Signal.h"
#include "game/state/SwipeDirection.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI {

class AlbumSwipeDetector final : public Engine::Component {
public:
    Engine::Owned<AlbumSwipeDetector, Engine::Inject::Signal<SwipeDirection>> OnSwipe;

    void Describe(Engine::FieldVisitor&) {}
    // The swipe from `start` to `end`, dispatched when it reads as one.
    void Swipe(Engine::Vec2 start, Engine::Vec2 end);
    // The direction of a swipe of length one; false when it is none.
    static bool Classify(Engine::Vec2 swipe, SwipeDirection& direction);

protected:
    void Update() override;

private:
    Engine::Vec2 _firstPressPos{};
    Engine::Vec2 _secondPressPos{};
    Engine::Vec2 _currentSwipe{};
};

}  // namespace QuenbyKids::Molari::UI
