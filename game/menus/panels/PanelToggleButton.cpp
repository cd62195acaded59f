/*
 * Turns a button click into showing or hiding a target object, with the direction fixed per button
 * by its `_show` field.
 */
#include "game/menus/panels/PanelToggleButton.h"

#include "engine/base/Log.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/menus/panels/ITogglePanel.h"

namespace QuenbyKids::Molari::UI {

void PanelToggleButton::Describe(Engine::FieldVisitor& v) {
    v.Field("_button", _button).Field("_target", _target).Field("_show", _show);
}

void PanelToggleButton::Awake() {
    // The fallback is stored in `_button`, so OnDestroy disconnects from the same button that was
    // connected here.
    if (!_button.Alive())
        if (auto* own = GetGameObject().GetComponent<Engine::Button>()) _button = own->SelfRef<Engine::Button>();
    if (auto* button = _button.Get()) button->OnClick().Connect(this, &PanelToggleButton::Click);
}

void PanelToggleButton::OnDestroy() {
    if (auto* button = _button.Get()) button->OnClick().Disconnect(this, &PanelToggleButton::Click);
}

void PanelToggleButton::Click() {
    Engine::GameObject* target = _target.Get();
    if (target == nullptr) {
        Engine::Log::Warning("PanelToggleButton " + GetGameObject().Name() + ": no panel to toggle");
        return;
    }
    // A panel's own Toggle is preferred because it may do more than switch the object: the photo
    // album goes behind the curtain and announces its opening.
    if (auto* panel = target->GetComponent<ITogglePanel>())
        panel->Toggle(_show);
    else
        target->SetActive(_show);
}

}  // namespace QuenbyKids::Molari::UI
