/*
 * Turns drag events into tool movement and into enter and exit signals for the place under the
 * tool. A drag start frees the skin and turns it, each move puts the tool at the touch and repeats
 * the hit test, and the drag end sends the tool home. lastPlace_ carries the entered place between
 * moves, so every change of place goes through it. The flags isDragged_, isSnapped_ and
 * heldOnReceiver_ decide which drag events count, and the cure steps read isSnapped_ too.
 */
#include "game/treatment/tools/ToolView.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/state/InteractPlaceState.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/tools/IToolAppearanceView.h"

namespace QuenbyKids::Molari::UI::Views {
namespace {

constexpr Engine::Vec2 kHitBox{1.0f, 1.0f};

// The place a hit object stands for: its own, or that of the receiver on it or above it.
IInteractionRecieverPlace* PlaceOf(Engine::GameObject& hit) {
    if (auto* place = hit.GetComponent<IInteractionRecieverPlace>()) return place;
    if (auto* receiver = hit.GetComponentInParent<IInteractionReciever>()) return receiver->ParentPlace();
    return nullptr;
}

// Interpolates in degrees the short way round. The fmod leaves a difference between -360 and 360,
// so one correction is enough: from 350 to 10 gives -340, then 20, and halfway is 360 rather than
// 180.
float LerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta * t;
}

}  // namespace

Engine::Transform& ToolView::RectTransform() const { return GetTransform(); }

IToolAppearanceView* ToolView::AppearanceView() const { return appearanceComponent_ ? appearanceView_ : nullptr; }

// Keeps a Ref beside the raw pointer so that AppearanceView() can return null once the component
// is gone. A view that is not a Component leaves the Ref empty and so reads as null too.
void ToolView::SetAppearanceView(IToolAppearanceView* view) {
    appearanceView_ = view;
    auto* component = dynamic_cast<Engine::Component*>(view);
    appearanceComponent_ = component != nullptr ? component->SelfRef() : Engine::Ref<Engine::Component>{};
}

void ToolView::OnBeginDrag() {
    // A held tool never becomes dragged, so the moves that follow are ignored as well.
    if (heldOnReceiver_) return;
    isDragged_ = true;
    isSnapped_ = false;
    if (auto* skin = AppearanceView()) {
        skin->SetRaycastTarget(false);
        skin->OnSelect();
        // Clears the skin offset that SnapToPlace or DragToolToSnapPoint left, so the skin starts
        // level with the tool.
        skin->RectTransform().SetAnchoredPosition({0.0f, 0.0f});
        RotateTo(skin->DraggingAngle(), DRAG_ROTATION_TIME);
    }
}

void ToolView::OnDrag() {
    if (!isDragged_ || isSnapping_) return;
    const Engine::Vec2 input = GetInputPosition();
    RectTransform().SetPosition({input.x, input.y, 0.0f});
    CheckOnDragging();
}

void ToolView::CheckOnDragging() {
    auto* skin = AppearanceView();
    if (skin == nullptr || skin->SnapPoint() == nullptr) return;
    const Engine::Vec3 point = skin->SnapPoint()->Position();
    Engine::Physics2D::For(GetWorld()).OverlapBoxAll({point.x, point.y}, kHitBox, 0.0f, hits_);
    for (Engine::Collider2D* hit : hits_) {
        IInteractionRecieverPlace* place = PlaceOf(hit->GetGameObject());
        if (place == nullptr) continue;
        // Tested before the state, so a place stays entered while the tool is over it even when it
        // is no longer DISEASED.
        if (place == lastPlace_) return;  // still over the place it entered
        if (place->State() != InteractPlaceState::DISEASED) continue;
        if (lastPlace_ != nullptr) {
            if (auto* receiver = lastPlace_->Container()) lastPlace_->DispatchToolExit(receiver);
        }
        // Set before the enter signal, so a listener that reads LastPlace() gets the new place.
        lastPlace_ = place;
        place->DispatchToolEnter(place->Container());
        return;
    }
    LeaveLastPlace();
}

void ToolView::LeaveLastPlace() {
    IInteractionRecieverPlace* place = lastPlace_;
    if (place == nullptr) return;
    // Forgotten even without a receiver, so the place can be entered again.
    lastPlace_ = nullptr;
    if (auto* receiver = place->Container()) place->DispatchToolExit(receiver);
}

void ToolView::OnEndDrag() {
    if (isSnapped_) return;
    // Sent while isDragged_ and lastPlace_ still hold, so listeners can see where the tool was
    // dropped. The reset and the exit signal come afterwards.
    onEndDragSignal_.Dispatch(this);
    if (auto* skin = AppearanceView()) {
        skin->SetRaycastTarget(true);
        skin->OnDeselect();
    }
    isDragged_ = false;
    ResetPosition();
    LeaveLastPlace();
}

Engine::Vec2 ToolView::GetInputPosition() const {
    const Engine::Input& input = GetWorld().GetInput();
    if (input.TouchCount() == 0) return {0.0f, 0.0f};
    return input.GetTouch(0).position;
}

void ToolView::SnapToPlace(IInteractionReciever& receiver) {
    // Moves stay ignored after the snap as well, until the next drag start sets this again.
    isDragged_ = false;
    isSnapping_ = true;
    auto* skin = AppearanceView();
    Engine::GameObject* target = receiver.SnapPoint();
    if (skin != nullptr && skin->SnapPoint() != nullptr && target != nullptr) {
        skin->SetRaycastTarget(false);
        // The tool's pivot goes onto the receiver's point, then the skin moves inside the tool
        // by what still separates the working point from it; parents and rotations stay.
        const Engine::Vec3 goal = target->GetTransform().Position();
        RectTransform().SetPosition(goal);
        Engine::Transform& skinTransform = skin->RectTransform();
        skinTransform.SetPosition(goal);
        const Engine::Vec3 working = skin->SnapPoint()->Position();
        const Engine::Vec3 skinAt = skinTransform.Position();
        // With the goal at (100, 50) and the working point at (110, 80), the skin moves by (-10,
        // -30), which brings the working point onto the goal. The skin keeps its z.
        skinTransform.SetPosition({skinAt.x + goal.x - working.x, skinAt.y + goal.y - working.y, skinAt.z});
    }
    isSnapping_ = false;
}

void ToolView::RotateTo(float angle, float time, std::function<void()> callback) {
    if (!GetGameObject().ActiveInHierarchy()) return;
    // Two turns at once would both write the rotation. The callback of a stopped turn does not
    // run.
    if (rotationCoroutine_ != Engine::RoutineHandle{}) StopRoutine(rotationCoroutine_);
    rotationCoroutine_ = StartRoutine(RotationCoroutine(angle, time, std::move(callback)));
}

Engine::Routine ToolView::RotationCoroutine(float angle, float time, std::function<void()> callback) {
    return Turn(RectTransform(), angle, time, std::move(callback));
}

Engine::Routine ToolView::Turn(Engine::Transform& target, float angle, float time, std::function<void()> callback) {
    const float start = target.Rotation();
    float elapsed = 0.0f;
    // A time of 0 skips the loop, so nothing is divided by zero and the angle is set at once. With
    // 0.25 seconds and frames of 0.1, the steps are 0, 0.4 and 0.8, and the line after the loop
    // sets the exact angle.
    while (elapsed < time) {
        target.SetRotation(LerpAngle(start, angle, elapsed / time));
        elapsed += GetWorld().GetTime().deltaTime;
        co_await Engine::NextFrame{};
    }
    target.SetRotation(angle);
    if (callback) callback();
}

void ToolView::ResetPosition() {
    RectTransform().SetAnchoredPosition({0.0f, 0.0f});
    if (auto* skin = AppearanceView()) skin->SetRaycastTarget(true);
    RotateTo(0.0f, ROTATION_TIME);
}

void ToolView::InteractionBegin() {
    auto* skin = AppearanceView();
    if (skin == nullptr) return;
    onInteractionBegin_.Dispatch(this);
    skin->OnInteractBegin();
}

void ToolView::InteractionEnd(bool isForced, bool /*isSucceed*/, bool isDrop, std::function<void()> /*finishCallback*/) {
    // A forced end gets past the check below. Without force, a snapped tool skips the skin's end
    // and the signal, and only the progress bar is hidden. heldOnReceiver_ is not touched here;
    // HoldOnReceiver(false) clears it.
    if (isForced) isSnapped_ = false;
    if (auto* skin = AppearanceView(); skin != nullptr && !isSnapped_) {
        if (isDrop) skin->RectTransform().SetAnchoredPosition({0.0f, 0.0f});
        skin->OnInteractEnd();
        onInteractionEnd_.Dispatch(this);
    }
    ToggleProgressBar(false);
}

void ToolView::SetProgress(float /*amount*/) {}

// Two flags are needed: heldOnReceiver_ blocks the drag start, isSnapped_ blocks the drag end and
// an unforced InteractionEnd.
void ToolView::HoldOnReceiver(bool hold) {
    heldOnReceiver_ = hold;
    isSnapped_ = hold;
}

void ToolView::SetInactive(bool hasSecondTool) {
    if (!isActive_) return;
    // Cleared before the signal, so a nested or repeated call returns early. The flag starts
    // false, so a subclass has to set it before this method can do anything.
    isActive_ = false;
    onSetInactive_.Dispatch(this, hasSecondTool);
    GetGameObject().SetActive(false);
}

void ToolView::Toggle(bool show) { GetGameObject().SetActive(show); }

// Offsets add up: two calls with (5, 0) move the skin by 10.
void ToolView::DragToolToSnapPoint(Engine::Vec2 offset) {
    auto* skin = AppearanceView();
    if (skin == nullptr) return;
    const Engine::Vec2 at = skin->RectTransform().AnchoredPosition();
    skin->RectTransform().SetAnchoredPosition({at.x + offset.x, at.y + offset.y});
}

Engine::Vec2 ToolView::GetSwipePoint() const {
    auto* skin = AppearanceView();
    if (skin == nullptr) return {0.0f, 0.0f};
    const Engine::Vec3 p = skin->RectTransform().Position();
    return {p.x, p.y};
}

}  // namespace QuenbyKids::Molari::UI::Views
