#pragma once
// Base that wires an engine toggle's value change to an abstract operation,
// runs the object's animator in real time and, with center_pivot, centres the
// pivot without moving the object on screen. Subclasses use OnCreated.

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {
class Transform;
}

namespace Brenk {

class ToggleButton : public Engine::UiBehaviour {
public:
    ToggleButton() : Engine::UiBehaviour(Engine::UiKind::Other) {}
    bool center_pivot = true;  // editor data

    // Sets the toggle; a change raises the value-changed event as a player's change would.
    void SetToggle(bool param);

protected:
    virtual void OnCreated() {}
    virtual void OnValueChanged(bool isOn) = 0;
    Engine::Toggle* toggle() const { return toggle_.Get(); }
    Engine::Transform& rectTransform() const { return GetTransform(); }

private:
    void Awake() final;
    void OnDestroy() final;
    Engine::Ref<Engine::Toggle> toggle_;
    Engine::ScopedConnection connection_;  // ends with this handler
};

}  // namespace Brenk
