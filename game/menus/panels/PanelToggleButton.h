#pragma once
// A scene button that shows or hides a panel: a click calls the target's Toggle
// (its ITogglePanel), or switches a target without one on or off. The menu's
// openers and the panels' close buttons are such buttons.
//
// Fields: "_button" (Button; the object's own when empty), "_target" (object), "_show" (bool).

#include "engine/base/Ref.h"
#include "engine/core/Component.h"

namespace Engine {
class Button;
class FieldVisitor;
class GameObject;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

class PanelToggleButton final : public Engine::Component {
public:
    void Describe(Engine::FieldVisitor& v);
    void Click();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::GameObject> _target;
    bool _show = true;
};

}  // namespace QuenbyKids::Molari::UI
