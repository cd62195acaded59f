#pragma once
// Handler interfaces for pointer and selection events. A component implements
// the ones it wants; the EventSystem delivers an event to every active and
// enabled component on the receiving object that implements its interface.
// The receiving object is the front-most hit, or its first ancestor that has a
// handler of that kind (down, click, drag, drop and hold bubble up this way).

#include "engine/ui/PointerEventData.h"

namespace Engine {

class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
protected:
    ~IPointerEnterHandler() = default;
};

class IPointerExitHandler {
public:
    virtual void OnPointerExit(const PointerEventData& data) = 0;
protected:
    ~IPointerExitHandler() = default;
};

class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& data) = 0;
protected:
    ~IPointerDownHandler() = default;
};

// Raised on the object that took the down event, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEventData& data) = 0;
protected:
    ~IPointerUpHandler() = default;
};

// Down and up on the same object, raised after the up; not after a drag taken by another object.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& data) = 0;
protected:
    ~IPointerClickHandler() = default;
};

// Raised once, after the pointer has been held down for the event system's hold time without dragging.
class IPointerHoldHandler {
public:
    virtual void OnPointerHold(const PointerEventData& data) = 0;
protected:
    ~IPointerHoldHandler() = default;
};

// At the press, on the object that would take the drag; it may switch the drag threshold off.
class IInitializePotentialDragHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
protected:
    ~IInitializePotentialDragHandler() = default;
};

class IBeginDragHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
protected:
    ~IBeginDragHandler() = default;
};

// Each frame the pointer moves during a drag. An object is a drag target when it implements this.
class IDragHandler {
public:
    virtual void OnDrag(const PointerEventData& data) = 0;
protected:
    ~IDragHandler() = default;
};

class IEndDragHandler {
public:
    virtual void OnEndDrag(const PointerEventData& data) = 0;
protected:
    ~IEndDragHandler() = default;
};

// On the object under the pointer when a drag ends (before the end-drag event).
class IDropHandler {
public:
    virtual void OnDrop(const PointerEventData& data) = 0;
protected:
    ~IDropHandler() = default;
};

// The event system's selected object changed to or away from this object.
class ISelectHandler {
public:
    virtual void OnSelect() = 0;
protected:
    ~ISelectHandler() = default;
};

class IDeselectHandler {
public:
    virtual void OnDeselect() = 0;
protected:
    ~IDeselectHandler() = default;
};

}  // namespace Engine
