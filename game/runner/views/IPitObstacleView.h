#pragma once
// A pit that stops the vehicle until a plate of its figure closes it.

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "game/runner/views/IObstacleView.h"
#include "game/runner/views/RunnerPitType.h"

namespace QuenbyKids::Runner::Views {

class IPitObstacleView : public virtual IObstacleView {
public:
    virtual RunnerPitType PitType() const = 0;
    // Flies the plate in from `startPoint` (world); returns itself for chaining.
    virtual IPitObstacleView& ClosePit(Engine::Vec2 startPoint) = 0;
    // The figure's name for its voice line.
    virtual const std::string& SoundKey() const = 0;
    // Called once when the plate has landed.
    virtual void OnCompleteMove(std::function<void()> action) = 0;
};

}  // namespace QuenbyKids::Runner::Views
