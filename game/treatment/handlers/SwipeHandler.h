#pragma once
// The touch swipe detector. The axis is the one measured on the last frame before the
// touch ended (vertical when the vertical part is at least the horizontal one); a swipe
// shorter than MIN_SWIPE_LENGTH is none. A cancelled touch is no end: the swipe stays
// open until the next touch begins.

#include "game/treatment/handlers/ISwipeHandler.h"

namespace QuenbyKids::Molari::Core {

class SwipeHandler final : public ISwipeHandler {
public:
    static constexpr float MIN_SWIPE_LENGTH = 10.0f;

    void Swipe(const Engine::Input& input) override;
    VectorSignal& OnSwipeStarted() override { return onSwipeStarted_; }
    VectorSignal& OnSwipeEnded() override { return onSwipeEnded_; }
    VectorSignal& OnSwiped() override { return onSwiped_; }

    bool IsSwiping() const { return isSwiping_; }
    // (0, 1), (0, -1), (-1, 0), (1, 0) along the measured axis, or zero.
    Engine::Vec2 Result(Engine::Vec2 swipe) const;

private:
    Engine::Vec2 firstPressPosition_{};
    Engine::Vec2 secondPressPosition_{};
    bool isSwiping_ = false;
    bool isNotHorizontal_ = false;
    bool isNotVertical_ = false;
    VectorSignal onSwipeStarted_;
    VectorSignal onSwipeEnded_;
    VectorSignal onSwiped_;
};

}  // namespace QuenbyKids::Molari::Core
