/*
 * Plays the flight of a collected gift. Collect() fixes the start, the vector to the end point and
 * a random side offset, then starts tweens that write one share each and call Place(), which
 * rebuilds the position from both. The end point is read just once, so SetCollectEndPoint() has to
 * come before Collect().
 */
#include "game/runner/views/GiftView.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/WorldSpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "game/runner/model/RandomDraws.h"
#include "game/state/SeededRandomSource.h"

namespace QuenbyKids::Runner::Views {

void GiftView::Describe(Engine::FieldVisitor& v) { v.Field("_orderWhenCollect", orderWhenCollect_).Field("_particles", particles_); }

void GiftView::Inject(Engine::Inject::Injector& in) { in.Get(random_); }

void GiftView::Place() {
    // Computed from the fixed start, not from the current position, so moves by Tick() do not add
    // up during the flight. With start x 2, way 6 at share 0.5 and wobble -4 at share 1, x is 2 +
    // 3 - 4 = 1.
    GetTransform().SetPosition({start_.x + way_.x * wayShare_ + wobble_.x * wobbleShare_,
                                start_.y + way_.y * wayShare_ + wobble_.y * wobbleShare_, start_.z});
}

void GiftView::Collect() {
    if (auto* particles = particles_.Get()) {
        particles->Stop();
        particles->Play();
    }
    // Over everything on the road while it flies to the counter.
    if (auto* look = GetGameObject().GetComponentInChildren<Engine::WorldSpriteRenderer>()) look->SetSortingOrder(orderWhenCollect_);
    // Without its collider the flying gift makes no further contact.
    if (auto* collider = GetGameObject().GetComponent<Engine::Collider2D>()) collider->SetEnabled(false);
    if (!random_) random_ = std::make_shared<QuenbyKids::Molari::Core::Services::SeededRandomSource>();

    start_ = GetTransform().Position();
    way_ = {endPoint_.x - start_.x, endPoint_.y - start_.y};
    wobble_ = {Models::RandomDraws::Float(*random_, -7.0f, 5.0f), Models::RandomDraws::Float(*random_, -3.0f, 3.0f)};
    wayShare_ = 0.0f;
    wobbleShare_ = 0.0f;

    auto& tweens = Engine::TweenSystem::For(GetWorld());
    Engine::GameObject& object = GetGameObject();
    // The tween callbacks hold this reference instead of `this` and check it, as the gift may be
    // gone when they run.
    Engine::Ref<GiftView> self = SelfRef<GiftView>();
    tweens
        .Value(0.0f, 1.0f, FLIGHT_TIME,
               [self](float share) {
                   if (auto* gift = self.Get()) {
                       gift->wayShare_ = share;
                       gift->Place();
                   }
               })
        .SetEase(Engine::Ease::InOutBack)
        .SetLink(object)
        .OnComplete([self] {
            if (auto* gift = self.Get()) gift->DestroyObject();
        });
    // Two yoyo loops of 1 s take the share to 1 and back to 0, so the offset has vanished when the
    // 2 s flight ends on the end point.
    tweens
        .Value(0.0f, 1.0f, WOBBLE_TIME,
               [self](float share) {
                   if (auto* gift = self.Get()) {
                       gift->wobbleShare_ = share;
                       gift->Place();
                   }
               })
        .SetEase(Engine::Ease::InOutQuad)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetLink(object);
    // Delay and duration add up to 1 + 1 = 2 s, the flight time.
    tweens.Scale(object, SHRINK_SCALE, SHRINK_TIME).SetDelay(SHRINK_DELAY);
}

}  // namespace QuenbyKids::Runner::Views
