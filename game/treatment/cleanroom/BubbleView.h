#pragma once
// One bubble of the clean room's fountain: tinted and pushed down once by Init,
// it pops when tapped. Whatever ends it (a tap, falling out of the room, its
// object going away) announces it once through OnDestroySignal; a pool that
// takes it back hides it for reuse, otherwise it is destroyed.
//
// Template fields: "_minForce", "_maxForce" (the push's strength). The image and
// the 3D rigid body are on the same object.

#include <memory>

#include "engine/base/Math.h"
#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/ui/EventHandlers.h"
#include "game/state/IPoolObject.h"

namespace Engine {
class FieldVisitor;
class Image;
class Rigidbody;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Services {
class IRandomSource;
}

namespace QuenbyKids::Molari::UI {

class BubbleView final : public Engine::Inject::View, public Core::IPoolObject, public Engine::IPointerClickHandler {
public:
    // Draws of the push; the generator hands its own (a seeded one otherwise).
    std::shared_ptr<Core::Services::IRandomSource> Random;

    void Describe(Engine::FieldVisitor& v);

    void Init(Engine::Color color);
    // Ends the bubble now; a bubble already ended (or waiting in a pool) is left alone.
    void Pop();
    // Between Init and its end.
    bool IsLive() const { return isLive_; }
    // Its object is on its way out; no pool may take it.
    bool IsDestroying() const { return isDestroying_; }
    Engine::Inject::SignalSink<BubbleView*>& OnDestroySignal() { return onDestroySignal_; }
    void OnPointerClick(const Engine::PointerEventData& data) override;

    void OnSpawn() override;
    void OnDespawn() override;
    void OnDespawnFailed() override;

    float MinForce() const { return minForce_; }
    float MaxForce() const { return maxForce_; }

protected:
    void OnViewDestroy() override;

private:
    void Look();

    Engine::Owned<BubbleView, Engine::Inject::Signal<BubbleView*>> onDestroySignal_;
    Engine::Ref<Engine::Image> image_;
    Engine::Ref<Engine::Rigidbody> body_;
    float minForce_ = 5.0f;
    float maxForce_ = 12.0f;
    bool isLive_ = false;
    bool isReleased_ = false;  // a pool took it or refused it
    bool isDestroying_ = false;
};

}  // namespace QuenbyKids::Molari::UI
