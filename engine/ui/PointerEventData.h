#pragma once
// What a pointer handler is told: where the pointer is and was pressed, how far
// it moved this frame, and which objects it entered, pressed and drags. One
// instance per routed pointer lives in the EventSystem; handlers get it by
// reference for the duration of the call.

#include "engine/core/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class EventSystem;

struct PointerEventData {
    // Touch finger id; -1 for a hovering mouse with no button down.
    int pointerId = 0;
    Vec2 position{};        // screen pixels, x right, y up
    Vec2 delta{};           // movement since the previous frame
    Vec2 pressPosition{};   // where the current press began
    double pressTime = 0.0; // real seconds at the press
    int clickCount = 0;     // presses in quick succession on the same object
    bool dragging = false;
    bool eligibleForClick = false;
    // A handler of the potential-drag event may turn the threshold off (sliders do).
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;     // the object hovered (front-most hit)
    Ref<GameObject> pointerPress;     // the object that took the down event (or the click handler)
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> pointerDrag;      // the object that takes drag events
    Ref<GameObject> lastPress;        // the previous press target
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    EventSystem* eventSystem = nullptr;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace Engine
