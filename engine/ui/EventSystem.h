#pragma once
// Routes the pointer to UI handlers, once per frame in the World's EarlyUpdate
// phase. One per World: a component on an object (usually "EventSystem"); a
// second active one logs a warning and stays idle.
//
// The pointer is the first touch (the left mouse button stands in for touch 0);
// with no touch, a mouse that has moved hovers. Each frame it is raycast against
// the UI (front-most hit first) and:
//   enter / exit      on the objects from the hit up to where old and new hovers meet
//   down              at the press, bubbling to the first ancestor handling it
//   potential drag    at the press, on the first ancestor handling drag
//   begin drag        once the pointer has moved the drag threshold from the press
//   drag              each frame it moves while dragging
//   hold              once, after the hold time pressed without a drag
//   up                at the release, on the object that took the down
//   click             after the up, when released over the object that took the down
//                     (no click once a drag went to another object)
//   drop              on the first ancestor under the pointer that handles it
//   end drag          on the dragged object
// A touch that ends leaves its hovered objects; the mouse keeps hovering.
// Objects inactive or disabled, or under a canvas group that blocks raycasts,
// are not hit; canvases need a GraphicRaycaster to be hit.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiBehaviour.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class FieldVisitor;

class EventSystem : public UiBehaviour {
public:
    EventSystem();

    // ---- Raycasts
    // Replaces `out` with every hit at the screen point over all canvases, front-most first.
    void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out);
    // The routed pointer is over a raycast target (as of this frame's routing).
    bool IsPointerOverUI() const { return pointer_.pointerEnter.Alive(); }
    // A raycast target lies under the screen point now.
    bool IsPointerOverUI(Vec2 screen);

    // ---- Selection
    GameObject* CurrentSelected() const { return selected_.Get(); }
    // Deselects the old object and selects the new one (null: none).
    void SetSelectedGameObject(GameObject* object);

    // ---- Settings
    // Pixels the pointer must move from the press before a drag begins (default 10).
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0.0f ? 0.0f : pixels; }
    // Real seconds a press must last for the hold event (default 0.5).
    float HoldTime() const { return holdTime_; }
    void SetHoldTime(float seconds) { holdTime_ = seconds; }
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

    // ---- Keyboard text (UTF-8), fed by a backend between frames; the selected input field gets it.
    void FeedText(std::string_view utf8);

    // ---- The routed pointer, as handlers see it
    const PointerEventData& Pointer() const { return pointer_; }
    bool IsRouting() const { return hook_ != 0; }

    // The routing event system of the world, or null. The World keeps it; no walk.
    static EventSystem* Find(World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Process();
    // Handlers may destroy objects at once: what lives across a handler call is held by Ref.
    void Hover(const Ref<GameObject>& over);
    void Press(const Ref<GameObject>& over, Vec2 position);
    void Move();
    void Release(const Ref<GameObject>& over, bool canceled);
    void FeedKeyboard();
    void ClearPress();

    PointerEventData pointer_;
    std::vector<RaycastResult> hits_;
    std::vector<RaycastResult> scratch_;
    Ref<GameObject> selected_;
    std::string pendingText_;
    HookToken hook_ = 0;
    float dragThreshold_ = 10.0f;
    float holdTime_ = 0.5f;
    bool tracking_ = false;
    bool pressByMouse_ = false;
    bool holdRaised_ = false;
    bool mouseSeen_ = false;
    bool selecting_ = false;
    Vec2 lastMouse_{};
    double lastPressTime_ = -1.0;
};

}  // namespace Engine
