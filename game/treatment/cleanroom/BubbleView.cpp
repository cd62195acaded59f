/*
 * Keeps a bubble's life in three flags: live from Init to its end, released once a pool has
 * answered for it, and destroying once its object is on the way out. Pop and OnViewDestroy both
 * announce the end, and isLive_ lets only the first of them do so. A bubble back from the pool is
 * visible but not live until Init is called again.
 */
#include "game/treatment/cleanroom/BubbleView.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/state/IRandomSource.h"
#include "game/state/SeededRandomSource.h"

namespace QuenbyKids::Molari::UI {

void BubbleView::Describe(Engine::FieldVisitor& v) { v.Field("_minForce", minForce_).Field("_maxForce", maxForce_); }

namespace {
template <class T>
Engine::Ref<T> Find(Engine::GameObject& object) {
    T* found = object.GetComponent<T>();
    return found != nullptr ? found->template SelfRef<T>() : Engine::Ref<T>{};
}
}  // namespace

void BubbleView::Look() {
    if (!image_.Alive()) image_ = Find<Engine::Image>(GetGameObject());
    if (!body_.Alive()) body_ = Find<Engine::Rigidbody>(GetGameObject());
}

void BubbleView::Init(Engine::Color color) {
    Look();
    isLive_ = true;
    isReleased_ = false;
    if (Engine::Image* image = image_.Get()) image->SetColor(color);
    if (Engine::Rigidbody* body = body_.Get()) {
        if (!Random) Random = std::make_shared<Core::Services::SeededRandomSource>();
        // With the default 5 and 12, a draw of 0.5 gives a push of 8.5.
        const float force = minForce_ + (maxForce_ - minForce_) * Random->Value();
        // A reused bubble must not keep the speed it fell with.
        body->SetVelocity({});
        body->AddForce({0.0f, -force, 0.0f});
    }
}

void BubbleView::Pop() {
    if (!isLive_) return;
    // Cleared before the signal, so a listener that pops the bubble again, or the later
    // destruction of its object, does not announce it twice.
    isLive_ = false;
    onDestroySignal_.Dispatch(this);
    // Nobody took it back for reuse: it goes for good.
    if (!isReleased_ && !isDestroying_) {
        isDestroying_ = true;
        GetWorld().Destroy(GetGameObject());
    }
}

void BubbleView::OnPointerClick(const Engine::PointerEventData&) { Pop(); }

void BubbleView::OnSpawn() {
    isReleased_ = false;
    GetGameObject().SetActive(true);
}

void BubbleView::OnDespawn() {
    isReleased_ = true;
    GetGameObject().SetActive(false);
}

void BubbleView::OnDespawnFailed() {
    isReleased_ = true;
    if (isDestroying_) return;
    isDestroying_ = true;
    GetWorld().Destroy(GetGameObject());
}

void BubbleView::OnViewDestroy() {
    // Set before the signal, because the generator asks IsDestroying in its listener to keep this
    // object out of the pool.
    isDestroying_ = true;
    if (!isLive_) return;
    isLive_ = false;
    onDestroySignal_.Dispatch(this);
}

}  // namespace QuenbyKids::Molari::UI
