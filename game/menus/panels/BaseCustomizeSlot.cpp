/*
 * Finds the button of a slot and keeps at most one click callback connected to it, which is
 * disconnected when the slot is destroyed.
 */
#include "game/menus/panels/BaseCustomizeSlot.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace QuenbyKids::Molari::UI {

void BaseCustomizeSlot::DescribeSlot(Engine::FieldVisitor& v) { v.Field("_button", _button).Field("_container", _container); }

Engine::Button* BaseCustomizeSlot::FindButton() {
    // The button found here is stored, so OnDestroy can reach it without searching again.
    if (!_button.Alive())
        if (auto* own = GetGameObject().GetComponent<Engine::Button>()) _button = own->SelfRef<Engine::Button>();
    return _button.Get();
}

void BaseCustomizeSlot::ConnectClick(std::function<void()> callback) {
    Engine::Button* button = FindButton();
    if (button == nullptr) return;
    // Without this a second call would leave the earlier callback connected, and its token would
    // be lost to the assignment below.
    if (_connected) button->OnClick().Disconnect(_click);
    _click = button->OnClick().Connect(std::move(callback));
    _connected = true;
}

void BaseCustomizeSlot::OnDestroy() {
    if (auto* button = _button.Get(); button != nullptr && _connected) button->OnClick().Disconnect(_click);
    _connected = false;
}

}  // namespace QuenbyKids::Molari::UI
