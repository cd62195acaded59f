/*
 * Turns the first touch into start, end and result signals. Between the start and the end each
 * call measures the axis anew, and Result then reduces the whole displacement to a unit step along
 * it. The end signal goes out before the result, an order that listeners rely on.
 */
#include "game/treatment/handlers/SwipeHandler.h"

#include <cmath>

#include "engine/input/Input.h"

namespace QuenbyKids::Molari::Core {

void SwipeHandler::Swipe(const Engine::Input& input) {
    if (input.TouchCount() == 0) return;
    const Engine::Touch& touch = input.GetTouch(0);
    if (touch.phase == Engine::TouchPhase::Began) {
        isNotHorizontal_ = false;
        isNotVertical_ = false;
        firstPressPosition_ = touch.position;
        isSwiping_ = true;
        onSwipeStarted_.Dispatch(touch.position);
    } else if (touch.phase == Engine::TouchPhase::Ended) {
        secondPressPosition_ = touch.position;
        isSwiping_ = false;
        onSwipeEnded_.Dispatch(touch.position);
        onSwiped_.Dispatch(Result(secondPressPosition_ - firstPressPosition_));
    }
    if (isSwiping_) {
        secondPressPosition_ = touch.position;
        const Engine::Vec2 d = secondPressPosition_ - firstPressPosition_;
        const bool horizontal = std::fabs(d.x) > std::fabs(d.y);
        isNotHorizontal_ = !horizontal;
        isNotVertical_ = horizontal;
    }
}

// The flags give the axis and the displacement gives the sign: on the vertical axis (30, -40), 50
// long, becomes (0, -1), while (20, 0) has no vertical part and becomes zero.
Engine::Vec2 SwipeHandler::Result(Engine::Vec2 swipe) const {
    if ((isNotHorizontal_ && isNotVertical_) || swipe.Length() < MIN_SWIPE_LENGTH) return {0.0f, 0.0f};
    if (isNotHorizontal_) {
        if (swipe.y > 0.0f) return {0.0f, 1.0f};
        if (swipe.y < 0.0f) return {0.0f, -1.0f};
    }
    if (isNotVertical_) {
        if (swipe.x < 0.0f) return {-1.0f, 0.0f};
        if (swipe.x > 0.0f) return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

}  // namespace QuenbyKids::Molari::Core
