#pragma once
// A pit on the vehicle's lane. Its plate, hidden until then, flies in from where the
// player's plate button was and closes it; from then on the pit has no collider.

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "game/runner/views/BaseObstacle.h"
#include "game/runner/views/IPitObstacleView.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Runner::Views {

class PitObstacleView : public BaseObstacle, public IPitObstacleView {
public:
    static constexpr float PLATE_FLIGHT = 1.0f;
    static constexpr float PLATE_START_SCALE = 0.1f;

    void Describe(Engine::FieldVisitor& v);  // "_type", "_plate", "_soundKey"

    float Number() const override { return 0.0f; }
    // A pit is not faded after a contact: it waits for its plate.
    void HideAfterColision(std::function<void()>) override {}
    RunnerPitType PitType() const override { return type_; }
    IPitObstacleView& ClosePit(Engine::Vec2 startPoint) override;
    const std::string& SoundKey() const override { return soundKey_; }
    void OnCompleteMove(std::function<void()> action) override { endMoveAction_ = std::move(action); }

protected:
    void OnViewAwake() override;

private:
    void PlateLanded();

    RunnerPitType type_ = RunnerPitType::NONE;
    Engine::Ref<Engine::GameObject> plate_;
    std::string soundKey_;
    std::function<void()> endMoveAction_;
};

}  // namespace QuenbyKids::Runner::Views
