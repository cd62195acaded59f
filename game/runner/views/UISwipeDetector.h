#pragma once
// Turns a vertical swipe of the first touch into a press of the scene's first lane
// button of that direction, as if it were tapped (the press rules apply).

#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/core/Component.h"

namespace QuenbyKids::Runner::Views {

class UIButtonView;

class UISwipeDetector : public Engine::Component {
public:
    enum class SwipeDirection { Up = 0, Right = 1, Down = 2, Left = 3 };
    // Inside this band of the other axis a normalised swipe counts along its axis.
    static constexpr float AXIS_BAND = 0.5f;

    // None for a swipe that is no direction (diagonal, or no movement).
    static std::optional<SwipeDirection> DirectionOf(Engine::Vec2 swipe);

protected:
    // The lane buttons are looked up at the first frame: during the canvas's own start-up
    // its buttons are not yet live.
    void Start() override;
    void Update() override;

private:
    void Swiped(SwipeDirection direction);

    std::vector<Engine::Ref<UIButtonView>> buttons_;
    Engine::Vec2 firstPressPos_{};
    Engine::Vec2 secondPressPos_{};
    Engine::Vec2 currentSwipe_{};
};

}  // namespace QuenbyKids::Runner::Views
