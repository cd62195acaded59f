#pragma once
// A push button: a click on it raises OnClick while it is interactable.

#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Raised after a click (down and up on the button); not while not interactable.
    EventSink<>& OnClick() { return onClick_; }
    // Raises OnClick as a click would, when interactable.
    void Press();

    void OnPointerClick(const PointerEventData& data) override;

private:
    Event<> onClick_;
};

}  // namespace Engine
