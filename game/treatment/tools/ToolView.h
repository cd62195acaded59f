#pragma once
// The base of every tool the player drags over the mouth. It follows the first
// touch, finds the place under its working point with a 1 x 1 physics box,
// raises enter and exit on diseased places (exit first), snaps onto a receiver,
// turns to its dragging angle and back, and forwards the begin and end of a cure
// to its skin. What a tool can cure is the subclass's answer.
//
// The skin is a child made by the subclass's initialisation; until there is one,
// the drag start, the hit test, the snap and the cure steps skip their skin work.
// Signals carry the tool; the base never raises OnSelected or OnDeselected.

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "engine/routines/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "game/treatment/tools/IToolView.h"

namespace Engine {
class Collider2D;
class Transform;
}  // namespace Engine

namespace QuenbyKids::Molari::Saving {
class ISaveManager;
}

namespace QuenbyKids::Molari::UI::Views {

class IInteractionReciever;
class IToolAppearanceView;

class ToolView : public Engine::Inject::View,
                 public virtual IToolView,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler {
public:
    // Seconds of the turn back to 0 degrees on the way back to the slot.
    static constexpr float ROTATION_TIME = 1.0f;
    // Seconds of the turn to the dragging angle at the drag start.
    static constexpr float DRAG_ROTATION_TIME = 0.25f;

    using ToolSignal = Engine::Inject::Signal<ToolView*>;

    // ---- The pointer's drag (the event data is not read).
    void OnBeginDrag(const Engine::PointerEventData&) final { OnBeginDrag(); }
    void OnDrag(const Engine::PointerEventData&) final { OnDrag(); }
    void OnEndDrag(const Engine::PointerEventData&) final { OnEndDrag(); }
    virtual void OnBeginDrag();
    virtual void OnDrag();
    virtual void OnEndDrag();

    // The hit test under the working point; each drag move runs it.
    virtual void CheckOnDragging();
    // The first touch in screen pixels, (0, 0) without one.
    virtual Engine::Vec2 GetInputPosition() const;
    // Moves the tool (keeping its parent and rotation) so that its working point lies on the
    // receiver's snap point; finger moves are ignored meanwhile.
    void SnapToPlace(IInteractionReciever& receiver);
    // Turns to `angle` degrees over `time` seconds of scaled time, then runs the callback.
    // Nothing happens while the tool's object is inactive.
    void RotateTo(float angle, float time, std::function<void()> callback = {});
    // Back at the anchor, a pointer target again, turning back to 0 degrees.
    virtual void ResetPosition();
    virtual void InteractionBegin();
    virtual void InteractionEnd(bool isForced, bool isSucceed, bool isDrop, std::function<void()> finishCallback);
    virtual void SetProgress(float amount);
    // Shows or hides the tool's object.
    virtual void Toggle(bool show);
    virtual bool CanInteract(IInteractionReciever& receiver) const = 0;
    void PlaySound() { onPlaySound_.Dispatch(); }
    void StopSound() { onStopSound_.Dispatch(); }
    // Adds the offset to the skin's anchored position.
    void DragToolToSnapPoint(Engine::Vec2 offset);
    // The skin's world position, (0, 0) without a skin.
    Engine::Vec2 GetSwipePoint() const;
    // Keeps a snapped tool on its receiver while the finger makes a swipe cure's swipes: the
    // drag end is ignored and no drag starts until it is let go.
    void HoldOnReceiver(bool hold);
    bool IsHeldOnReceiver() const { return heldOnReceiver_; }

    // ---- IToolView
    bool IsActive() const override { return isActive_; }
    void ToggleProgressBar(bool /*show*/) override {}
    // Once: the tool leaves the hand and the panel, OnSetInactive announces it.
    void SetInactive(bool hasSecondTool) override;

    // ---- Readers
    Engine::Transform& RectTransform() const;
    bool IsDragged() const { return isDragged_; }
    bool IsSnapped() const { return isSnapped_; }
    int InteractionsAmount() const { return interactionsAmount_; }
    float InteractionTime() const { return interactionTime_; }
    IInteractionRecieverPlace* LastPlace() const { return lastPlace_; }
    const std::shared_ptr<Saving::ISaveManager>& SaveManager() const { return saveManager_; }
    // The skin; null before the subclass made one (or once it is gone).
    IToolAppearanceView* AppearanceView() const;

    ToolSignal& OnSelected() { return onSelected_; }
    ToolSignal& OnDeselected() { return onDeselected_; }
    // The tool and whether a second tool follows it.
    Engine::Inject::Signal<ToolView*, bool>& OnSetInactive() { return onSetInactive_; }
    ToolSignal& OnInteractionBegin() { return onInteractionBegin_; }
    ToolSignal& OnInteractionEnd() { return onInteractionEnd_; }
    ToolSignal& OnEndDragSignal() { return onEndDragSignal_; }
    Engine::Inject::Signal<>& OnPlaySound() { return onPlaySound_; }
    Engine::Inject::Signal<>& OnStopSound() { return onStopSound_; }

protected:
    // The rotation routine; this one turns the tool's own rectangle.
    virtual Engine::Routine RotationCoroutine(float angle, float time, std::function<void()> callback);
    // Turns a transform from its world rotation to `angle` the short way round.
    Engine::Routine Turn(Engine::Transform& target, float angle, float time, std::function<void()> callback);

    // The subclass's initialisation sets these.
    void SetAppearanceView(IToolAppearanceView* view);
    void SetSaveManager(std::shared_ptr<Saving::ISaveManager> saveManager) { saveManager_ = std::move(saveManager); }
    void SetIsActive(bool active) { isActive_ = active; }
    // For a subclass's own hit test.
    void SetLastPlace(IInteractionRecieverPlace* place) { lastPlace_ = place; }
    void SetUpgradeBonus(int interactionsAmount, float interactionTime) {
        interactionsAmount_ = interactionsAmount;
        interactionTime_ = interactionTime;
    }

    Engine::Vec2 originalPosition_{};
    bool isSnapped_ = false;

private:
    // Exits the entered place (when it holds a receiver) and forgets it.
    void LeaveLastPlace();

    Engine::Ref<Engine::Component> appearanceComponent_;
    IToolAppearanceView* appearanceView_ = nullptr;
    std::shared_ptr<Saving::ISaveManager> saveManager_;
    bool isActive_ = false;
    bool isDragged_ = false;
    int interactionsAmount_ = 0;
    float interactionTime_ = 0.0f;
    bool isSnapping_ = false;
    bool heldOnReceiver_ = false;
    Engine::RoutineHandle rotationCoroutine_;
    IInteractionRecieverPlace* lastPlace_ = nullptr;
    std::vector<Engine::Collider2D*> hits_;  // reused by every hit test

    ToolSignal onSelected_;
    ToolSignal onDeselected_;
    Engine::Inject::Signal<ToolView*, bool> onSetInactive_;
    ToolSignal onInteractionBegin_;
    ToolSignal onInteractionEnd_;
    ToolSignal onEndDragSignal_;
    Engine::Inject::Signal<> onPlaySound_;
    Engine::Inject::Signal<> onStopSound_;
};

}  // namespace QuenbyKids::Molari::UI::Views
