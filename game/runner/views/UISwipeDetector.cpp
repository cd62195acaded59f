/*
 * Follows one touch from its start to its end and turns the movement into a unit vector, which
 * DirectionOf maps to a direction. Swiped then presses the matching button from the list that
 * Start collected.
 */
#include "game/runner/views/UISwipeDetector.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/runner/views/UIButtonView.h"

namespace QuenbyKids::Runner::Views {

// Expects a unit vector. (0.24, 0.97) is Up because x lies inside the band; (0.6, 0.8) is nothing
// because neither axis does. The band's edges are excluded, so x = 0.5 is not upright.
std::optional<UISwipeDetector::SwipeDirection> UISwipeDetector::DirectionOf(Engine::Vec2 s) {
    const bool upright = -AXIS_BAND < s.x && s.x < AXIS_BAND;
    const bool level = -AXIS_BAND < s.y && s.y < AXIS_BAND;
    if (s.y > 0.0f && upright) return SwipeDirection::Up;
    if (s.y < 0.0f && upright) return SwipeDirection::Down;
    if (s.x < 0.0f && level) return SwipeDirection::Left;
    if (s.x > 0.0f && level) return SwipeDirection::Right;
    return std::nullopt;
}

void UISwipeDetector::Start() {
    std::vector<UIButtonView*> found;
    GetWorld().FindObjectsOfType(found);
    buttons_.clear();
    for (UIButtonView* b : found) buttons_.push_back(b->SelfRef<UIButtonView>());
}

void UISwipeDetector::Update() {
    const Engine::Input& input = GetWorld().GetInput();
    if (input.TouchCount() == 0) return;
    const Engine::Touch& touch = input.GetTouch(0);
    if (touch.phase == Engine::TouchPhase::Began) firstPressPos_ = touch.position;
    if (touch.phase != Engine::TouchPhase::Ended) return;
    secondPressPos_ = touch.position;
    // Only the end points count, not the path between: a drag of (10, 40) has length 41.2 and
    // becomes (0.24, 0.97).
    const Engine::Vec2 d = secondPressPos_ - firstPressPos_;
    const float length = d.Length();
    if (length <= 0.0f) return;  // a tap is no swipe
    currentSwipe_ = d / length;
    if (auto direction = DirectionOf(currentSwipe_)) Swiped(*direction);
}

void UISwipeDetector::Swiped(SwipeDirection direction) {
    ButtonAction wanted = ButtonAction::None;
    if (direction == SwipeDirection::Up) wanted = ButtonAction::Up;
    if (direction == SwipeDirection::Down) wanted = ButtonAction::Down;
    if (wanted == ButtonAction::None) return;
    // Stops at the first live match, so one swipe gives at most one press.
    for (auto& ref : buttons_)
        if (UIButtonView* b = ref.Get(); b != nullptr && b->GetButtonAction() == wanted) {
            b->Press();
            return;
        }
}

}  // namespace QuenbyKids::Runner::Views
