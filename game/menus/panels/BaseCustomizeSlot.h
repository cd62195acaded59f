#pragma once
// Base of the clickable customisation slots: its button loses every click
// listener when the slot goes.
//
// Fields: "_button" (Button), "_container".

#include <functional>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/core/Component.h"

namespace Engine {
class Button;
class FieldVisitor;
class GameObject;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

class BaseCustomizeSlot : public Engine::Component {
public:
    void Describe(Engine::FieldVisitor& v) { DescribeSlot(v); }
    Engine::Button* Button() const { return _button.Get(); }
    Engine::GameObject* Container() const { return _container.Get(); }

protected:
    void DescribeSlot(Engine::FieldVisitor& v);
    void OnDestroy() override;
    // The slot's own button when none is set.
    Engine::Button* FindButton();
    // A click of the slot's button calls `callback` (one at a time).
    void ConnectClick(std::function<void()> callback);

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::GameObject> _container;
    Engine::ConnectionToken _click{};
    bool _connected = false;
};

}  // namespace QuenbyKids::Molari::UI
