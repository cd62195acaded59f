#pragma once
// The marker of a place the current tool can treat now. The mouth makes one per
// diseased place from its template; the current-tool logic shows and hides it.

#include "engine/inject/View.h"

namespace Engine {
class GameObject;
}

namespace QuenbyKids::Molari::UI {

namespace Views {
class IInteractionRecieverPlace;
}

class HighlightView : public Engine::Inject::View {
public:
    // Puts the marker on the place's highlight anchor, then moves it under parent keeping
    // its world position, so it is drawn in the parent's layer order.
    void Init(Engine::GameObject& parent, Views::IInteractionRecieverPlace& recieverPlace);
    void Toggle(bool show);
    // The place it marks; null before Init.
    Views::IInteractionRecieverPlace* RecieverPlace() const { return recieverPlace_; }

private:
    Views::IInteractionRecieverPlace* recieverPlace_ = nullptr;
};

}  // namespace QuenbyKids::Molari::UI
