#pragma once
// Keeps a 2D box collider over the banner's area, so touches there don't reach
// the game; `margin` (a fraction of the banner's height) widens it.

#include "engine/base/Ref.h"
#include "services/adsfacade/BannerListener.h"

namespace Engine {
class BoxCollider2D;
class Camera;
class FieldVisitor;
}  // namespace Engine

namespace Brenk::ADS::Core {

class BannerPannelCollider final : public BannerListener {
public:
    float margin = 0.2f;  // editor data

    void Describe(Engine::FieldVisitor& v);

protected:
    void Awake() override;
    void BannerUpdated(Engine::Vec2 sz, Engine::Vec2 anchor) override;

private:
    Engine::Ref<Engine::BoxCollider2D> collider_;
};

}  // namespace Brenk::ADS::Core
