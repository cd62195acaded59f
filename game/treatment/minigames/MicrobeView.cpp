/*
 * Moves a microbe in straight lines and turns it back when its heading would carry it out of the
 * circle. Init places it and marks it alive, and from then on Update moves it until isAlive_ is
 * cleared. DestroyMicrobe has two paths: the immediate one destroys the object at once, while the
 * other only sets the animator's bool and leaves the destruction to OnEndDestroy, which the
 * animation event calls. Position, speed, heading and idle phase all come through Draw, so one
 * random source decides them.
 */
#include "game/treatment/minigames/MicrobeView.h"

#include <cmath>
#include <vector>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/state/IRandomSource.h"
#include "game/state/SeededRandomSource.h"

namespace QuenbyKids::Molari::UI::Views {

namespace {
constexpr float JITTER = 0.3f;
constexpr float PI = 3.14159265358979f;
}  // namespace

void MicrobeView::Describe(Engine::FieldVisitor& v) { v.Field("_minSpeed", minSpeed_).Field("_maxSpeed", maxSpeed_); }

void MicrobeView::OnViewAwake() {
    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>()) animator_ = animator->SelfRef<Engine::Animator>();
    Engine::AnimationEvents::On(GetGameObject()).Register("OnEndDestroy", *this, &MicrobeView::OnEndDestroy);
}

void MicrobeView::OnEnable() {
    // A fresh copy is enabled before the panel hands its source, and one being cleared must
    // not take draws of the next run: only a wandering microbe restarts its idle.
    if (isAlive_) PlayIdle();
}

void MicrobeView::PlayIdle() {
    // A random phase, so the microbes do not pulse in step.
    if (Engine::Animator* animator = animator_.Get()) animator->Play(MICROBE_INITIAL_STATE, Draw(0.0f, 1.0f));
}

Engine::Transform& MicrobeView::RectTransform() { return GetGameObject().GetTransform(); }

float MicrobeView::Draw(float min, float max) {
    // Created on first use, so a source handed over before the first draw is the one that serves.
    if (!Random) Random = std::make_shared<Core::Services::SeededRandomSource>();
    // A value of 0.25 between 20 and 40 gives 25.
    return min + Random->Value() * (max - min);
}

void MicrobeView::NewHeading() {
    speed_ = Draw(minSpeed_, maxSpeed_);
    // Minus the old heading: the microbe turns back, with a little jitter.
    direction_ = Engine::Vec2(Draw(-JITTER, JITTER) - direction_.x, Draw(-JITTER, JITTER) - direction_.y);
}

void MicrobeView::Init(Engine::GameObject& parent, Engine::GameObject& anchor, float maxRadius) {
    GetGameObject().SetParent(&parent, false);
    // A uniform point of the disc.
    const float angle = Draw(0.0f, 2.0f * PI);
    // The square root keeps points from crowding the centre: a draw of 0.25 gives half the radius,
    // and the disc inside half the radius holds a quarter of the area.
    const float distance = std::sqrt(Draw(0.0f, 1.0f)) * maxRadius;
    const Engine::Vec2 centre = anchor.GetTransform().AnchoredPosition();
    RectTransform().SetAnchoredPosition(
        Engine::Vec2(centre.x + std::cos(angle) * distance, centre.y + std::sin(angle) * distance));
    maxRadius_ = maxRadius;
    isAlive_ = true;
    anchorPoint_ = anchor.SelfRef();
    // On a fresh microbe the old heading is zero, so the first one is jitter alone, at most 0.3 on
    // each axis.
    NewHeading();
    // Under a hidden panel the idle starts when the panel shows.
    if (GetGameObject().ActiveInHierarchy()) PlayIdle();
}

void MicrobeView::Update() {
    if (!isAlive_) return;
    Engine::Transform& rect = RectTransform();
    const Engine::Vec2 position = rect.AnchoredPosition();
    const float step = GetWorld().GetTime().deltaTime * speed_;
    const float length = direction_.Length();
    Engine::Vec2 moved = position;
    if (length > 0.0f) {
        // The heading's length also caps the move: with length 0.5, a step of 0.4 gives t = 0.8,
        // while a step of 1 is cut to t = 1 and moves 0.5.
        const float t = std::min(1.0f, step / length);
        moved = Engine::Vec2(position.x + direction_.x * t, position.y + direction_.y * t);
    }
    rect.SetAnchoredPosition(moved);
    const Engine::GameObject* anchor = anchorPoint_.Get();
    if (anchor == nullptr) return;
    const Engine::Vec2 centre = anchor->GetTransform().AnchoredPosition();
    const Engine::Vec2 ahead(moved.x + direction_.x - centre.x, moved.y + direction_.y - centre.y);
    // Tests the point one whole heading ahead, so the turn comes before the edge: 99.8 from the
    // centre with 0.3 outward gives 100.1, past a radius of 100.
    if (ahead.Length() > maxRadius_) NewHeading();
}

void MicrobeView::OnPointerClick(const Engine::PointerEventData&) {
    // Listeners of OnMicrobeClick run inside this call, while IsAlive() is still true.
    DestroyMicrobe(false);
    isAlive_ = false;
    // It cannot be tapped twice.
    std::vector<Engine::Graphic*> graphics;
    GetGameObject().GetComponentsInChildren(graphics, true);
    for (Engine::Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
}

void MicrobeView::DestroyMicrobe(bool isImmediatly) {
    if (isImmediatly) {
        isAlive_ = false;
        GetWorld().Destroy(GetGameObject());
        return;
    }
    OnMicrobeClick.Dispatch();
    if (Engine::Animator* animator = animator_.Get()) animator->SetBool(DESTROY_STR, true);
}

void MicrobeView::OnEndDestroy() {
    // Announced before Destroy, so listeners receive a pointer to a microbe not yet handed over
    // for destruction.
    onMicrobeDestroy_.Dispatch(this);
    GetWorld().Destroy(GetGameObject());
}

void MicrobeView::OnViewDestroy() {
    OnMicrobeClick.RemoveAllListeners();
    onMicrobeDestroy_.RemoveAllListeners();
}

}  // namespace QuenbyKids::Molari::UI::Views
