#pragma once
// The patient's mouth: its places (inactive ones included, in hierarchy order) and its
// active teeth, both filled once when the mouth's mediator registers.

#include <vector>

namespace QuenbyKids::Molari::UI {
class GameUIContext;
}

namespace QuenbyKids::Molari::UI::Views {

class IInteractionRecieverPlace;
class IToothView;

class IMouthView {
public:
    virtual ~IMouthView() = default;
    virtual const std::vector<IToothView*>& Tooths() const = 0;
    virtual const std::vector<IInteractionRecieverPlace*>& DiseasePlaces() const = 0;
    virtual void Init(GameUIContext* context) = 0;
    virtual void Toggle(bool show) = 0;
    // Opening and closing the inner window has no effect in this mouth.
    virtual void ToggleInnerWindow(bool show) = 0;
};

}  // namespace QuenbyKids::Molari::UI::Views
