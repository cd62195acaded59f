#pragma once
// The pointer scrub detector: the primary mouse button or the first touch. A movement
// counts when its squared length since the last counted point is above
// MINIMAL_SQR_DELTA_POSITION; a press and a release in one frame give a start and an end
// and no movement.

#include "game/treatment/handlers/IScrubHandler.h"

namespace QuenbyKids::Molari::Core {

class ScrubHandler final : public IScrubHandler {
public:
    static constexpr float MINIMAL_SQR_DELTA_POSITION = 0.05f;

    void ScrubIteration(const Engine::Input& input) override;
    void Reset() override { isScrub_ = false; }
    PositionSignal& OnScrubStarted() override { return onScrubStarted_; }
    PositionSignal& OnScrub() override { return onScrub_; }
    PositionSignal& OnScrubEnded() override { return onScrubEnded_; }

    bool IsScrub() const { return isScrub_; }

private:
    Engine::Vec2 oldPoint_{};
    bool isScrub_ = false;
    PositionSignal onScrubStarted_;
    PositionSignal onScrub_;
    PositionSignal onScrubEnded_;
};

}  // namespace QuenbyKids::Molari::Core
