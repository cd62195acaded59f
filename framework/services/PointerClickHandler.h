#pragma once
// A click base that raises its own event (the dialogue panel's blocker).

#include "framework/services/PointerClickBase.h"
#include "framework/services/SafeEvent.h"

namespace Brenk {

class PointerClickHandler : public PointerClickBase {
public:
    // Adds a click listener; returns this handler for chaining.
    PointerClickHandler& OnClick(const Delegate<const Engine::PointerEventData&>& click);
    void RemoveOnClick(const Delegate<const Engine::PointerEventData&>& click) { click_ -= click; }

private:
    void Click(const Engine::PointerEventData& data) override { click_.Invoke(data); }
    SafeEvent<const Engine::PointerEventData&> click_;
};

}  // namespace Brenk
