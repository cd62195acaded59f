/*
 * Moves one microbe about inside a circle and takes it out of the scene. Init draws its start
 * point, speed and heading; Update walks it every frame and turns it near the edge. Remove sets
 * off the removal animation, whose DestroyObject event, registered in Awake, starts a delayed
 * routine that asks for the object's destruction and then tells the listeners.
 */
#include "game/treatment/scene/receivers/MicrobeAppearance.h"

#include <cmath>
#include <numbers>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/state/IRandomSource.h"
#include "game/state/SeededRandomSource.h"
#include "game/treatment/scene/RandomPick.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/scene/receivers/MicrobeDisease.h"

namespace QuenbyKids::Molari::UI {
namespace {
// Largest random shift of each heading component, so that a turned microbe does not run back along
// exactly the same line.
constexpr float JITTER = 0.3f;
}

void MicrobeAppearance::Describe(Engine::FieldVisitor& v) { v.Field("_minSpeed", minSpeed_).Field("_maxSpeed", maxSpeed_); }

void MicrobeAppearance::Awake() {
    Engine::AnimationEvents::On(GetGameObject()).Register("DestroyObject", *this, &MicrobeAppearance::DestroyObject);
}

void MicrobeAppearance::OnDestroy() {
    if (auto* events = GetGameObject().GetComponent<Engine::AnimationEvents>()) events->Unregister(*this);
}

Engine::Transform& MicrobeAppearance::RectTransform() const { return GetGameObject().GetTransform(); }

float MicrobeAppearance::Draw(float min, float max) {
    // Init draws before it calls RandomRange, so random_ is set by the time it is dereferenced
    // there, even when no source was passed in.
    if (!random_) random_ = std::make_shared<Core::Services::SeededRandomSource>();
    return min + (max - min) * random_->Value();
}

void MicrobeAppearance::Init(MicrobeDisease& container, std::shared_ptr<Core::Services::IRandomSource> random) {
    container_ = &container;
    if (random) random_ = std::move(random);
    Views::IInteractionReciever* receiver = container.Container();
    diseaseContainer_ = receiver != nullptr ? receiver->ParentPlace() : nullptr;

    // A uniform point of the disc round the look's origin.
    const float angle = Draw(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The square root spreads the points evenly over the area: a draw of 0.25 gives half the
    // radius, and a quarter of the disc lies within that. Without it the microbes would crowd
    // round the centre.
    const float distance = std::sqrt(Draw(0.0f, 1.0f)) * container.Radius();
    RectTransform().SetAnchoredPosition({std::cos(angle) * distance, std::sin(angle) * distance});
    speed_ = Draw(minSpeed_, maxSpeed_);
    // Whole steps from -2 up to 1, not 2: headings lean towards negative x and y.
    const auto i = static_cast<float>(RandomRange(*random_, -2, 2));
    const auto j = static_cast<float>(RandomRange(*random_, -2, 2));
    // When i and j are both 0, the jitter is all the heading there is.
    direction_ = {i + Draw(-JITTER, JITTER), j + Draw(-JITTER, JITTER)};

    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>()) animator_ = animator->SelfRef<Engine::Animator>();
    if (auto* collider = GetGameObject().GetComponent<Engine::Collider2D>()) collider_ = collider->SelfRef<Engine::Collider2D>();
}

void MicrobeAppearance::Update() {
    if (container_ == nullptr) return;
    Engine::Transform& rect = RectTransform();
    const Engine::Vec2 position = rect.AnchoredPosition();
    const float step = GetWorld().GetTime().deltaTime * speed_;
    const float length = direction_.Length();
    Engine::Vec2 moved{position.x + direction_.x, position.y + direction_.y};
    // Heading (1, 0) at speed 3 and 0.02 s moves the microbe by 0.06. A heading no longer than the
    // step is taken whole, which avoids overshooting it and dividing by zero.
    if (length > step && length > 0.0f) {
        const float k = step / length;
        moved = {position.x + direction_.x * k, position.y + direction_.y * k};
    }
    rect.SetAnchoredPosition(moved);
    // Looks a whole heading ahead, not one frame's step. With radius 10, position (9.5, 0) and
    // heading (1, 0) it sees 10.5 and turns, giving an x heading between -1.3 and -0.7 from the
    // next frame on.
    const Engine::Vec2 ahead{moved.x + direction_.x, moved.y + direction_.y};
    if (ahead.Length() > container_->Radius()) direction_ = {Draw(-JITTER, JITTER) - direction_.x, Draw(-JITTER, JITTER) - direction_.y};
}

void MicrobeAppearance::Remove() {
    if (isRemoved_) return;
    isRemoved_ = true;
    if (Engine::Collider2D* collider = collider_.Get()) collider->SetEnabled(false);
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetBool(REMOVE_ANIMATION_VAR, true);
        return;
    }
    // Without its removal animation the disease could never end.
    Engine::Log::Warning("MicrobeAppearance: " + GetGameObject().Name() + " has no animator; removed without its animation");
    DestroyObject();
}

void MicrobeAppearance::DestroyObject() {
    // A second routine would announce the same microbe twice.
    if (isDestroying_) return;
    isDestroying_ = true;
    StartRoutine(DestroyAfterDelay());
}

Engine::Routine MicrobeAppearance::DestroyAfterDelay() {
    co_await Engine::WaitSeconds{DESTROY_DELAY};
    // Destroying waits for the frame's end; asked first, since the last microbe's news hides
    // the whole look (this object too) while this routine still runs.
    GetWorld().Destroy(GetGameObject());
    onMicrobeDestroy_.Dispatch(this);
}

}  // namespace QuenbyKids::Molari::UI
