/*
 * Follows the first touch from frame to frame and turns it into one of four directions. Update
 * keeps the point where the touch begins and hands both ends to Swipe when it ends; Swipe scales
 * the movement to length one, and Classify picks the direction that is dispatched. Movements too
 * close to a diagonal dispatch nothing.
 */
#include "game/menus/panels/AlbumSwipeDetector.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace QuenbyKids::Molari::UI {

void AlbumSwipeDetector::Update() {
    const Engine::Input& input = GetWorld().GetInput();
    if (input.TouchCount() <= 0) return;
    const Engine::Touch& touch = input.GetTouch(0);
    if (touch.phase == Engine::TouchPhase::Began) _firstPressPos = touch.position;
    // The path between the two ends is not looked at, so a curved movement counts as the straight
    // line from start to end.
    if (touch.phase == Engine::TouchPhase::Ended) Swipe(_firstPressPos, touch.position);
}

void AlbumSwipeDetector::Swipe(Engine::Vec2 start, Engine::Vec2 end) {
    _firstPressPos = start;
    _secondPressPos = end;
    const Engine::Vec2 d{end.x - start.x, end.y - start.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A touch that ends where it began is no swipe.
    if (!(length > 0.0f)) return;
    _currentSwipe = {d.x / length, d.y / length};
    SwipeDirection direction{};
    if (Classify(_currentSwipe, direction)) OnSwipe.Dispatch(direction);
}

bool AlbumSwipeDetector::Classify(Engine::Vec2 swipe, SwipeDirection& direction) {
    const float x = swipe.x, y = swipe.y;
    const bool nearVertical = -0.5f < x && x < 0.5f;
    const bool nearHorizontal = -0.5f < y && y < 0.5f;
    // A movement of (28, 96) has length 100 and becomes (0.28, 0.96), which reads as UP; (60, 80)
    // becomes (0.6, 0.8) and fits no direction.
    if (y > 0.0f && nearVertical)
        direction = SwipeDirection::UP;
    else if (y < 0.0f && nearVertical)
        direction = SwipeDirection::DOWN;
    else if (x < 0.0f && nearHorizontal)
        direction = SwipeDirection::LEFT;
    else if (x > 0.0f && nearHorizontal)
        direction = SwipeDirection::RIGHT;
    else
        return false;
    return true;
}

}  // namespace QuenbyKids::Molari::UI
