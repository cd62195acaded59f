/*
 * Merges the mouse and the first touch into one pointer state per call and raises start, end and
 * movement from it, in that order. oldPoint_ and isScrub_ carry the press from one call to the
 * next.
 */
#include "game/treatment/handlers/ScrubHandler.h"

#include "engine/input/Input.h"

namespace QuenbyKids::Molari::Core {
namespace {

struct Pointer {
    bool down = false;
    bool up = false;
    Engine::Vec2 position{};
};

// A touch counts as the primary button; the mouse also stands for the pointer without one.
Pointer Read(const Engine::Input& input) {
    Pointer pointer{input.GetMouseButtonDown(0), input.GetMouseButtonUp(0), input.MousePosition()};
    if (input.TouchCount() > 0) {
        const Engine::Touch& touch = input.GetTouch(0);
        pointer.down = pointer.down || touch.phase == Engine::TouchPhase::Began;
        pointer.up = pointer.up || touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled;
        pointer.position = touch.position;
    }
    return pointer;
}

}  // namespace

void ScrubHandler::ScrubIteration(const Engine::Input& input) {
    const Pointer pointer = Read(input);
    if (pointer.down) {
        oldPoint_ = pointer.position;
        isScrub_ = true;
        onScrubStarted_.Dispatch(pointer.position);
    }
    if (pointer.up) {
        // Cleared before the movement test below, so a release frame raises no movement.
        isScrub_ = false;
        onScrubEnded_.Dispatch(pointer.position);
    }
    if (isScrub_) {
        const Engine::Vec2 delta = pointer.position - oldPoint_;
        // oldPoint_ moves only on a counted step, so slow drift adds up: 0.2 px gives 0.04 and
        // waits, 0.3 px from the same point gives 0.09 and counts.
        if (delta.x * delta.x + delta.y * delta.y > MINIMAL_SQR_DELTA_POSITION) {
            oldPoint_ = pointer.position;
            onScrub_.Dispatch(pointer.position);
        }
    }
}

}  // namespace QuenbyKids::Molari::Core
