#pragma once
// A simple obstacle or the springboard. After a hit its look fades out in half a
// second; then its collider goes and the model hears that it is hidden. The faded
// obstacle stays on the road until the model removes it.

#include <functional>

#include "game/runner/views/BaseObstacle.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Runner::Views {

class SimpleObstacleView : public BaseObstacle {
public:
    static constexpr float FADE_TIME = 0.5f;

    void Describe(Engine::FieldVisitor& v);  // "_number"

    float Number() const override { return number_; }
    void HideAfterColision(std::function<void()> onHide) override;

private:
    void Hidden(const std::function<void()>& onHide);

    float number_ = 0.0f;
};

}  // namespace QuenbyKids::Runner::Views
