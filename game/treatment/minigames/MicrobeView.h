#pragma once
// A microbe that wanders inside a circle round its anchor until it is tapped. A tap
// plays the vanishing animation (bool "IsDestroyed"), whose end event OnEndDestroy
// announces the microbe and destroys it. Tapped, it stops and no longer takes the pointer.
//
// Template fields: "_minSpeed", "_maxSpeed" (anchored units per second). The animator,
// on the same object, has the looping state "Microbe_Idle".

#include <memory>

#include "engine/base/Math.h"
#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/ui/EventHandlers.h"
#include "game/treatment/minigames/IMicrobeView.h"

namespace Engine {
class Animator;
class FieldVisitor;
class GameObject;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

namespace QuenbyKids::Molari::UI::Views {

class MicrobeView final : public Engine::Inject::View, public IMicrobeView, public Engine::IPointerClickHandler {
public:
    static constexpr const char* DESTROY_STR = "IsDestroyed";
    static constexpr const char* MICROBE_INITIAL_STATE = "Microbe_Idle";

    Engine::Owned<MicrobeView, Engine::Inject::Signal<>> OnMicrobeClick;
    // Draws of the wander and the idle phase; the panel hands its own before Init (a seeded one otherwise).
    std::shared_ptr<Core::Services::IRandomSource> Random;

    void Describe(Engine::FieldVisitor& v);

    Engine::Transform& RectTransform() override;
    Engine::Inject::SignalSink<IMicrobeView*>& OnMicrobeDestroy() override { return onMicrobeDestroy_; }
    void Init(Engine::GameObject& parent, Engine::GameObject& anchor, float maxRadius) override;
    void DestroyMicrobe(bool isImmediatly) override;
    // End event of the vanishing animation.
    void OnEndDestroy();
    void OnPointerClick(const Engine::PointerEventData& data) override;

    bool IsAlive() const { return isAlive_; }
    Engine::Vec2 Direction() const { return direction_; }
    float Speed() const { return speed_; }

protected:
    void OnViewAwake() override;
    void OnEnable() override;
    void Update() override;
    void OnViewDestroy() override;

private:
    float Draw(float min, float max);
    void NewHeading();
    void PlayIdle();

    Engine::Owned<MicrobeView, Engine::Inject::Signal<IMicrobeView*>> onMicrobeDestroy_;
    Engine::Ref<Engine::GameObject> anchorPoint_;
    Engine::Ref<Engine::Animator> animator_;
    Engine::Vec2 direction_{0.0f, 0.0f};
    float speed_ = 0.0f;
    float maxRadius_ = 0.0f;
    bool isAlive_ = false;
    float minSpeed_ = 20.0f;
    float maxSpeed_ = 40.0f;
};

}  // namespace QuenbyKids::Molari::UI::Views
