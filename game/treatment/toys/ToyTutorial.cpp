/*
 * Alternates between two timed waits. HideTips hides the finger and starts the idle wait, which
 * ends in ShowTips; ShowTips places the finger, plays its animation and starts the shorter wait
 * that ends in HideTips. Enabling the component enters this cycle, a press re-enters it at
 * HideTips, and disabling cancels both waits.
 */
#include "game/treatment/toys/ToyTutorial.h"

#include <exception>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/state/SeededRandomSource.h"
#include "game/treatment/scene/RandomPick.h"

ToyTutorial::ToyTutorial() : random_(std::make_shared<QuenbyKids::Molari::Core::Services::SeededRandomSource>()) {}
ToyTutorial::~ToyTutorial() = default;

void ToyTutorial::Describe(Engine::FieldVisitor& v) { v.Field("_finger", finger_); }

void ToyTutorial::SetRandomSource(std::shared_ptr<QuenbyKids::Molari::Core::Services::IRandomSource> random) {
    // A null source is ignored, so DrawPlace can use `random_` without a check.
    if (random) random_ = std::move(random);
}

void ToyTutorial::OnEnable() { HideTips(); }

void ToyTutorial::OnDisable() {
    Cancel(pendingShow_);
    Cancel(pendingHide_);
    ShowFinger(false);
}

void ToyTutorial::Update() {
    const Engine::Input& input = GetWorld().GetInput();
    bool pressed = input.GetMouseButtonDown(0);
    // A touch counts only in its Began phase, so a finger held down does not restart the wait each
    // frame.
    for (int i = 0; !pressed && i < input.TouchCount(); ++i) pressed = input.GetTouch(i).phase == Engine::TouchPhase::Began;
    if (pressed) HideTips();
    if (input.GetKeyDown(Engine::Key::A)) ShowTips();
}

void ToyTutorial::HideTips() {
    // The earlier wait is cancelled first; otherwise two quick taps would leave two waits running,
    // and the first would show the finger too early.
    Cancel(pendingShow_);
    ShowFinger(false);
    if (GetGameObject().ActiveInHierarchy()) pendingShow_ = StartRoutine(After(IDLE_TIME, &ToyTutorial::ShowTips));
}

void ToyTutorial::ShowTips() {
    try {
        ShowFinger(true);
        Engine::SkeletonAnimation* finger = finger_.Get();
        Engine::GameObject* place = DrawPlace();
        if (finger != nullptr && place != nullptr) {
            const Engine::Vec3 at = place->GetTransform().Position();
            // The finger sits beside the place, not on it: a place at (100, 300) puts it at (120,
            // 200), with the same z.
            finger->GetGameObject().GetTransform().SetPosition({at.x + 20.0f, at.y - 100.0f, at.z});
            finger->State().SetAnimation(0, ANIMATION, false);
            finger->Advance(0.0f);
        }
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "ToyTutorial: ");
    }
    // Whatever failed above, the finger goes away again.
    Cancel(pendingHide_);
    if (GetGameObject().ActiveInHierarchy()) pendingHide_ = StartRoutine(After(SHOW_TIME, &ToyTutorial::HideTips));
}

Engine::GameObject* ToyTutorial::DrawPlace() {
    // With fewer than four places the draw is among those there are.
    Engine::GameObject* places[PLACES] = {};
    int count = 0;
    // The finger may itself be a child of this object. It is left out so that it is never drawn as
    // its own target.
    const Engine::GameObject* fingerObject = finger_ ? &finger_.Get()->GetGameObject() : nullptr;
    for (std::size_t i = 0; count < PLACES && i < GetGameObject().ChildCount(); ++i) {
        Engine::GameObject* child = GetGameObject().Child(i);
        if (child != fingerObject) places[count++] = child;
    }
    if (count == 0) return nullptr;
    return places[QuenbyKids::Molari::UI::RandomIndex(*random_, static_cast<std::size_t>(count))];
}

// The routine keeps a plain `this` and calls it after the wait, which is why OnDisable cancels
// both handles.
Engine::Routine ToyTutorial::After(float seconds, void (ToyTutorial::*call)()) {
    co_await Engine::WaitSeconds{seconds};
    (this->*call)();
}

void ToyTutorial::Cancel(Engine::RoutineHandle& pending) {
    if (pending.Valid()) StopRoutine(pending);
    // Clearing the handle makes a repeated Cancel harmless, as the validity check then skips the
    // stop.
    pending = {};
}

void ToyTutorial::ShowFinger(bool show) {
    if (Engine::SkeletonAnimation* finger = finger_.Get()) finger->GetGameObject().SetActive(show);
}
