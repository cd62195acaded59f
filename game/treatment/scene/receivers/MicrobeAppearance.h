#pragma once
// One microbe of the throat germs: it wanders inside its disease's circle and turns back,
// with a little jitter, as soon as its next step would leave it. Removed, it plays its
// removal (bool "IsRemoved", tools no longer hit it) and keeps wandering; the removal's end
// event DestroyObject announces it half a second later and destroys it.
//
// Template fields: "_minSpeed", "_maxSpeed" (anchored units per second). The animator and
// the 2D collider are on the microbe's own object.

#include <memory>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/inject/Signal.h"
#include "engine/routines/Routine.h"
#include "game/treatment/scene/receivers/IMovingDiseasePart.h"

namespace Engine {
class Animator;
class Collider2D;
class FieldVisitor;
class Transform;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

namespace QuenbyKids::Molari::UI {

class MicrobeDisease;

class MicrobeAppearance : public Engine::Component, public Views::IMovingDiseasePart {
public:
    static constexpr const char* REMOVE_ANIMATION_VAR = "IsRemoved";
    // Scaled seconds between the end of the removal and the microbe's destruction.
    static constexpr float DESTROY_DELAY = 0.5f;

    void Describe(Engine::FieldVisitor& v);

    // Placed at random inside the disease's circle, with a random speed and heading.
    void Init(MicrobeDisease& container, std::shared_ptr<Core::Services::IRandomSource> random);

    PartSignal& OnToolEnter() override { return onMicrobeEnter_; }
    PartSignal& OnToolExit() override { return onMicrobeExit_; }
    PartSignal& OnMovingPartDestroy() override { return onMicrobeDestroy_; }
    Views::IInteractionRecieverPlace* DiseaseContainer() const override { return diseaseContainer_; }
    void Remove() override;
    void DispatchToolEnter() override { onMicrobeEnter_.Dispatch(this); }
    // End event of the removal animation.
    void DestroyObject();

    Engine::Transform& RectTransform() const;
    Engine::Vec2 Direction() const { return direction_; }
    float Speed() const { return speed_; }
    bool IsRemoved() const { return isRemoved_; }
    // A heading the test sets, to start a microbe towards the edge.
    void SetDirection(Engine::Vec2 direction) { direction_ = direction; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float Draw(float min, float max);
    Engine::Routine DestroyAfterDelay();

    MicrobeDisease* container_ = nullptr;
    Views::IInteractionRecieverPlace* diseaseContainer_ = nullptr;
    Engine::Inject::Signal<Views::IMovingDiseasePart*> onMicrobeEnter_, onMicrobeExit_, onMicrobeDestroy_;
    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<Engine::Collider2D> collider_;
    std::shared_ptr<Core::Services::IRandomSource> random_;
    float speed_ = 0.0f;
    Engine::Vec2 direction_{0.0f, 0.0f};
    float minSpeed_ = 2.0f;
    float maxSpeed_ = 4.0f;
    bool isRemoved_ = false;
    bool isDestroying_ = false;
};

}  // namespace QuenbyKids::Molari::UI
