/*
 * Connects a sibling toggle component to the subclass's OnValueChanged when the object awakes, and
 * cuts that link on destruction.
 */
#include "framework/services/ToggleButton.h"

#include "engine/core/GameObject.h"
#include "framework/services/RectUtils.h"

namespace Brenk {

void ToggleButton::Awake() {
    if (auto* t = GetGameObject().GetComponent<Engine::Toggle>()) {
        toggle_ = t->SelfRef<Engine::Toggle>();
        connection_ = t->OnValueChanged().ConnectScoped([this](bool on) { OnValueChanged(on); });
    }
    RectUtils::PrepareClickWidget(*this, center_pivot);
    // Last, so subclasses find toggle() and the pivot ready; toggle() is null when the object has
    // no toggle.
    OnCreated();
}

void ToggleButton::OnDestroy() {
    connection_.Disconnect();
}

void ToggleButton::SetToggle(bool param) {
    if (Engine::Toggle* t = toggle_.Get()) t->SetIsOn(param);
}

}  // namespace Brenk
