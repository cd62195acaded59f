/*
 * Turns the frame's mouse or touch input into hover, press, drag, hold, click and selection events
 * for UI objects. Process runs as an EarlyUpdate hook: it picks the pointer, raycasts, runs Hover,
 * then Press, Move or Release as the press requires, and ends with FeedKeyboard. The pointer steps
 * share pointer_ and tracking_, which is true while a press is in progress. Handlers may destroy
 * objects or disable this component in the middle of a step, so the steps hold Refs and look at
 * tracking_ again after sending.
 */
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFields.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/SystemTable.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiTree.h"

namespace Engine {

namespace {

// The gap between two presses on the same object, in unscaled seconds, must be below this for
// clickCount to rise.
constexpr double kMultiClickSeconds = 0.3;

// Which event system routes the World's pointer, in its system table.
class RoutingEventSystem {
public:
    explicit RoutingEventSystem(World&) {}
    // A plain pointer, so OnDisable has to clear it; null while no event system routes.
    EventSystem* routing = nullptr;
};

Ref<GameObject> RefTo(GameObject* o) { return o != nullptr ? o->SelfRef() : Ref<GameObject>(); }

bool IsSelfOrAncestor(const GameObject* candidate, const GameObject* of) {
    for (const GameObject* o = of; o != nullptr; o = o->Parent())
        if (o == candidate) return true;
    return false;
}

}  // namespace

EventSystem::EventSystem() : UiBehaviour(UiKind::Other) {
    hits_.reserve(64);
    scratch_.reserve(64);
    pendingText_.reserve(64);
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    UiTree::ForEachGraphic(GetWorld(), [&](const UiTree::Visit& v) {
        if (v.raycaster != nullptr && v.raycaster->IsActiveAndEnabled() && UiTree::Hits(v, screen))
            out.push_back(UiTree::MakeResult(v, screen));
    });
    std::sort(out.begin(), out.end(), UiTree::FrontFirst);
}

bool EventSystem::IsPointerOverUI(Vec2 screen) {
    // Uses a buffer of its own, so a handler that asks during routing leaves hits_ untouched.
    RaycastAll(screen, scratch_);
    const bool any = !scratch_.empty();
    scratch_.clear();
    return any;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // A handler that changes the selection from inside OnSelect or OnDeselect is refused, so
    // selection changes never nest.
    if (selecting_) {
        Log::Warning("EventSystem: selection changed while a selection change is being sent; ignored");
        return;
    }
    GameObject* old = selected_.Get();
    if (object == old) return;
    selecting_ = true;
    // Stored before the handlers run: CurrentSelected already answers the new object inside
    // OnDeselect.
    selected_ = RefTo(object);
    const Ref<GameObject> next = selected_;  // a deselect handler may destroy it
    if (old != nullptr) UiEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (GameObject* o = next.Get()) UiEvents::Execute<ISelectHandler>(o, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

void EventSystem::FeedText(std::string_view utf8) { pendingText_.append(utf8); }

EventSystem* EventSystem::Find(World& world) {
    const auto* slot = world.Systems().Find<RoutingEventSystem>();
    return slot != nullptr ? slot->routing : nullptr;
}

void EventSystem::OnEnable() {
    auto& slot = GetWorld().Systems().Get<RoutingEventSystem>();
    // The first one enabled keeps the slot. A later one gets no hook, so IsRouting stays false for
    // it, and it can take over only when its OnEnable runs again after the slot is free.
    if (slot.routing != nullptr && slot.routing != this) {
        Log::Warning("EventSystem: another event system already routes this world's pointer; this one stays idle");
        return;
    }
    slot.routing = this;
    pointer_.eventSystem = this;
    hook_ = GetWorld().AddHook(FramePhase::EarlyUpdate, [this] { Process(); });
}

void EventSystem::OnDisable() {
    if (hook_ != 0) GetWorld().RemoveHook(hook_);
    hook_ = 0;
    // An idle second event system also comes through here and must not unseat the one that routes.
    if (auto* slot = GetWorld().Systems().Find<RoutingEventSystem>(); slot != nullptr && slot->routing == this)
        slot->routing = nullptr;
    // Drops the press without sending up or end-drag. Clearing tracking_ also tells a Press, Move
    // or Release still on the stack to stop.
    ClearPress();
    pointer_.pointerEnter.Reset();
    if (GameObject* old = selected_.Get()) {
        // Emptied before the handler runs, so OnDeselect already sees no selection.
        selected_.Reset();
        UiEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    }
}

void EventSystem::Process() {
    Input& in = GetWorld().GetInput();
    const Vec2 mouse = in.MousePosition();
    // The mouse does not hover until it has moved or its button was used; from then on the flag
    // stays set.
    if (mouse != lastMouse_ || in.GetMouseButton(0) || in.GetMouseButtonUp(0)) mouseSeen_ = true;
    lastMouse_ = mouse;

    const Touch* touch = nullptr;
    bool began = false;
    bool ended = false;
    bool canceled = false;
    // During a press only the finger that began it is followed; other touches wait until it ends.
    if (tracking_) {
        for (int i = 0; i < in.TouchCount(); ++i)
            if (in.GetTouch(i).fingerId == pointer_.pointerId) touch = &in.GetTouch(i);
        // A tracked touch that vanished (focus lost) ends the press without a click.
        ended = touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled;
        canceled = touch == nullptr || touch->phase == TouchPhase::Canceled;
    } else if (in.TouchCount() > 0) {
        touch = &in.GetTouch(0);
        // With no press in progress, touch 0 begins one whatever its phase, so a second finger
        // still down after the tracked one lifts starts a new press on the next frame.
        began = true;
        // A press and release between two frames is a tap: both in this frame.
        ended = touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled;
        canceled = touch->phase == TouchPhase::Canceled;
        pointer_.pointerId = touch->fingerId;
        // Notes whether the mouse stands in for this touch. After the release a mouse goes on
        // hovering, while a finger has to leave its objects.
        pressByMouse_ = in.GetMouseButton(0) || in.GetMouseButtonDown(0) || in.GetMouseButtonUp(0);
    }

    // A tracked touch that vanished still counts as present; otherwise the early return would skip
    // its Release.
    const bool present = touch != nullptr || tracking_ || mouseSeen_;
    if (!present) {
        Hover({});
        FeedKeyboard();
        return;
    }
    if (!tracking_ && !began) pointer_.pointerId = -1;
    // A vanished touch keeps its last known position for the release.
    const Vec2 position = touch != nullptr ? touch->position : (tracking_ ? pointer_.position : mouse);
    // A new press has no earlier position of its own; the distance from the previous pointer would
    // look like a jump.
    pointer_.delta = began ? Vec2{} : position - pointer_.position;
    pointer_.position = position;
    pointer_.eventSystem = this;

    RaycastAll(position, hits_);
    const Ref<GameObject> over = hits_.empty() ? Ref<GameObject>() : hits_.front().gameObject;
    pointer_.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();

    // Hover goes first so that enter arrives before down. When began and ended are both set, Press
    // is followed by Release in this same pass and Move is skipped.
    Hover(over);
    if (began) Press(over, position);
    if (tracking_ && !ended) Move();
    if (tracking_ && ended) {
        Release(over, canceled);
        if (!pressByMouse_) Hover({});
    }
    FeedKeyboard();
}

// Sends exits from the old object upward, then enters from the new object upward, both stopping
// below the nearest common ancestor. Moving from one button of a panel to its neighbour exits the
// first and enters the second, while the panel hears nothing.
void EventSystem::Hover(const Ref<GameObject>& overRef) {
    GameObject* old = pointer_.pointerEnter.Get();
    GameObject* over = overRef.Get();
    if (old == over) return;
    Ref<GameObject> common;
    if (old != nullptr && over != nullptr) {
        for (GameObject* a = old; a != nullptr; a = a->Parent()) {
            if (IsSelfOrAncestor(a, over)) {
                common = a->SelfRef();
                break;
            }
        }
    }
    // Changed before the exits go out, so exit handlers already find the new object in
    // pointerEnter.
    pointer_.pointerEnter = overRef;
    // Up the chain from a Ref each time: a handler that destroys its object (and so the chain above
    // it no longer leads here) ends that walk.
    const auto walk = [&](GameObject* from, auto&& send) {
        for (GameObject* a = from; a != nullptr && a != common.Get();) {
            const Ref<GameObject> at = a->SelfRef();
            send(a);
            a = at.Get();
            if (a != nullptr) a = a->Parent();
        }
    };
    walk(old, [&](GameObject* a) {
        UiEvents::Execute<IPointerExitHandler>(a, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
    });
    // Looked up again because an exit handler may have destroyed the new object.
    walk(overRef.Get(), [&](GameObject* a) {
        UiEvents::Execute<IPointerEnterHandler>(a, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    });
}

void EventSystem::Press(const Ref<GameObject>& over, Vec2 position) {
    const double now = GetWorld().GetTime().unscaledTime;
    tracking_ = true;
    holdRaised_ = false;
    pointer_.pressPosition = position;
    pointer_.pressTime = now;
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    // Set back for every press, as a potential-drag handler may have switched it off for the last
    // one.
    pointer_.useDragThreshold = true;
    pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;

    // Pressing anywhere but the selection (or its handler) clears it; a selectable selects itself on down.
    if (UiEvents::GetEventHandler<ISelectHandler>(over.Get()) != selected_.Get()) SetSelectedGameObject(nullptr);

    GameObject* down = UiEvents::GetEventHandler<IPointerDownHandler>(over.Get());
    const Ref<GameObject> downRef = RefTo(down);
    if (down != nullptr) UiEvents::Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    if (!tracking_) return;  // a down handler stopped the routing
    // Without a down handler the nearest click handler counts as pressed, so an object that
    // handles only clicks still gets them. If the down handler destroyed its object, nothing is
    // pressed.
    GameObject* pressed = down != nullptr ? downRef.Get() : UiEvents::GetEventHandler<IPointerClickHandler>(over.Get());

    // Presses on one object at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1. This runs after the down
    // event, so down handlers still see the count of the press before.
    if (pressed != nullptr && pressed == pointer_.lastPress.Get() && now - lastPressTime_ < kMultiClickSeconds)
        ++pointer_.clickCount;
    else
        pointer_.clickCount = 1;
    lastPressTime_ = now;

    pointer_.pointerPress = RefTo(pressed);
    pointer_.rawPointerPress = over;
    GameObject* drag = UiEvents::GetEventHandler<IDragHandler>(over.Get());
    pointer_.pointerDrag = RefTo(drag);
    if (drag != nullptr)
        UiEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
}

void EventSystem::Move() {
    GameObject* drag = pointer_.pointerDrag.Get();
    if (drag != nullptr && pointer_.IsPointerMoving()) {
        if (!pointer_.dragging) {
            const float moved = Vec2::Distance(pointer_.position, pointer_.pressPosition);
            // Measured from the press and not from the last frame, so slow movement adds up: with
            // a threshold of 10, a press at (100, 100) becomes a drag at (106, 108).
            if (!pointer_.useDragThreshold || moved >= dragThreshold_) {
                // dragging is still false inside OnBeginDrag; the first OnDrag follows in the same
                // frame.
                UiEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
                pointer_.dragging = tracking_;  // a begin-drag handler may have stopped the routing
                drag = pointer_.pointerDrag.Get();
            }
        }
        if (pointer_.dragging && drag != nullptr) {
            // Another object took the drag: the pressed one is released and gets no click.
            GameObject* press = pointer_.pointerPress.Get();
            // This is the case of a button inside a scrolling list: the list takes the drag and
            // the button gets its up here. On later frames the press is already empty and no
            // second up is sent.
            if (press != drag) {
                if (press != nullptr)
                    UiEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
                pointer_.eligibleForClick = false;
                pointer_.pointerPress.Reset();
                pointer_.rawPointerPress.Reset();
                // An up handler that disabled this component has emptied pointerDrag through
                // ClearPress, so no drag event follows.
                drag = pointer_.pointerDrag.Get();
            }
            if (drag != nullptr) UiEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointer_); });
        }
    }
    const double now = GetWorld().GetTime().unscaledTime;
    // Stands outside the movement check so that a resting pointer can raise the hold. It leaves
    // eligibleForClick alone, so a click may still follow at the release.
    if (tracking_ && !holdRaised_ && !pointer_.dragging && now - pointer_.pressTime >= static_cast<double>(holdTime_)) {
        holdRaised_ = true;
        UiEvents::ExecuteHierarchy<IPointerHoldHandler>(pointer_.rawPointerPress.Get(),
                                                         [&](IPointerHoldHandler& h) { h.OnPointerHold(pointer_); });
    }
}

void EventSystem::Release(const Ref<GameObject>& over, bool canceled) {
    // Each step looks its objects up again: the one before may have destroyed them or stopped the routing.
    if (GameObject* press = pointer_.pointerPress.Get())
        UiEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    GameObject* press = pointer_.pointerPress.Get();
    // The search for a click handler climbs from the object under the release, so letting go over
    // a label inside the pressed button still clicks it.
    if (!canceled && tracking_ && press != nullptr && pointer_.eligibleForClick &&
        UiEvents::GetEventHandler<IPointerClickHandler>(over.Get()) == press)
        UiEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    if (pointer_.dragging && tracking_ && pointer_.pointerDrag.Alive()) {
        // A canceled drag drops on nothing but still gets its end-drag, so the dragged object can
        // finish what OnBeginDrag started.
        if (!canceled)
            UiEvents::ExecuteHierarchy<IDropHandler>(over.Get(), [&](IDropHandler& h) { h.OnDrop(pointer_); });
        if (GameObject* drag = pointer_.pointerDrag.Get())
            UiEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
    ClearPress();
}

void EventSystem::ClearPress() {
    // Has to come before the reset: Press compares the next press with lastPress to count clicks.
    // An empty or dead press leaves the earlier one in place.
    if (pointer_.pointerPress.Alive()) pointer_.lastPress = pointer_.pointerPress;
    pointer_.pointerPress.Reset();
    pointer_.rawPointerPress.Reset();
    pointer_.pointerDrag.Reset();
    pointer_.pointerPressRaycast = RaycastResult{};
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
    tracking_ = false;
    holdRaised_ = false;
}

void EventSystem::FeedKeyboard() {
    GameObject* selected = selected_.Get();
    InputField* field = selected != nullptr ? selected->GetComponent<InputField>() : nullptr;
    if (field != nullptr && field->IsActiveAndEnabled() && field->IsFocused()) {
        Input& in = GetWorld().GetInput();
        // Change listeners may destroy the field at once.
        const Ref<InputField> alive = field->SelfRef<InputField>();
        // Text goes in before the keys are looked at, so a line typed and confirmed within one
        // frame is submitted whole.
        if (!pendingText_.empty()) field->AppendText(pendingText_);
        if (alive.Alive() && in.GetKeyDown(Key::Backspace)) field->Backspace();
        if (alive.Alive() && in.GetKeyDown(Key::Return)) field->Submit();
    }
    // Emptied even when no field took it, or the text would turn up in a field focused later.
    pendingText_.clear();
}

void EventSystem::Describe(FieldVisitor& v) { v.Field("dragThreshold", dragThreshold_).Field("holdTime", holdTime_); }

}  // namespace Engine
