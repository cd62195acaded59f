#pragma once
// Base that wires an engine button's click to an abstract operation, runs the
// object's animator in real time (also while game time is stopped) and, with
// center_pivot, centres the pivot without moving the object on screen.
// Subclasses use OnCreated for their own set-up.

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {
class Transform;
}

namespace Brenk {

class ButtonClickHandler : public Engine::UiBehaviour {
public:
    ButtonClickHandler() : Engine::UiBehaviour(Engine::UiKind::Other) {}
    bool center_pivot = true;  // editor data

protected:
    virtual void OnCreated() {}
    virtual void OnButtonClick() = 0;
    Engine::Button* button() const { return button_.Get(); }
    Engine::Transform& rectTransform() const { return GetTransform(); }

private:
    void Awake() final;
    void OnDestroy() final;
    Engine::Ref<Engine::Button> button_;
    Engine::ScopedConnection connection_;  // ends with this handler
};

}  // namespace Brenk
