#pragma once
// A gift on the road (not the menus' gift box). Collected, it sparkles, loses its
// collider and flies to the gift counter's point in two seconds, wobbling aside and
// back on the way and shrinking to half in its second half; then it is destroyed.

#include <memory>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "game/runner/views/IGiftView.h"
#include "game/runner/views/OnRoadObject.h"

namespace Engine {
class FieldVisitor;
class ParticleSystem;
}  // namespace Engine
namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

namespace QuenbyKids::Runner::Views {

class GiftView : public OnRoadObject, public IGiftView {
public:
    static constexpr float FLIGHT_TIME = 2.0f;
    static constexpr float WOBBLE_TIME = 1.0f;
    static constexpr float SHRINK_DELAY = 1.0f;
    static constexpr float SHRINK_TIME = 1.0f;
    static constexpr float SHRINK_SCALE = 0.5f;

    void Describe(Engine::FieldVisitor& v);  // "_orderWhenCollect", "_particles"
    void Inject(Engine::Inject::Injector& in) override;

    void Collect() override;
    void SetCollectEndPoint(Engine::Vec2 point) override { endPoint_ = point; }
    Engine::Vec2 CollectEndPoint() const { return endPoint_; }
    int OrderWhenCollect() const { return orderWhenCollect_; }

private:
    void Place();

    int orderWhenCollect_ = 0;
    Engine::Ref<Engine::ParticleSystem> particles_;
    Engine::Vec2 endPoint_{};
    std::shared_ptr<QuenbyKids::Molari::Core::Services::IRandomSource> random_;
    // The flight: the start, the way to the end point and the wobble, each with its eased share.
    Engine::Vec3 start_{};
    Engine::Vec2 way_{};
    Engine::Vec2 wobble_{};
    float wayShare_ = 0.0f;
    float wobbleShare_ = 0.0f;
};

}  // namespace QuenbyKids::Runner::Views
