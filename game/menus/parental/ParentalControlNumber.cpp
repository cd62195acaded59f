/*
 * Shows a digit on a button and reports clicks with that digit, connecting the click in Init and
 * releasing it on destruction.
 */
#include "game/menus/parental/ParentalControlNumber.h"

#include <string>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace QuenbyKids::Molari::UI {

void ParentalControlNumber::Describe(Engine::FieldVisitor& v) { v.Field("_text", _text); }

void ParentalControlNumber::Init(int number) {
    _value = number;
    if (Engine::Text* text = _text.Get()) text->SetText(std::to_string(number));
    // A repeated Init changes the digit and its text but keeps the one connection, so a click
    // still raises OnPressed once. The flag is set only when a Button was found, so a later Init
    // can try again.
    if (_wired) return;
    if (auto* button = GetGameObject().GetComponent<Engine::Button>()) {
        button->OnClick().Connect(this, &ParentalControlNumber::ButtonPressed);
        _wired = true;
    }
}

void ParentalControlNumber::OnDestroy() {
    if (!_wired) return;
    if (auto* button = GetGameObject().GetComponent<Engine::Button>()) button->OnClick().Disconnect(this, &ParentalControlNumber::ButtonPressed);
}

}  // namespace QuenbyKids::Molari::UI
