/*
 * Ties a button's click to the toy shelf from Awake until OnDestroy, which disconnects the same
 * object and method that Awake connected. A click only asks the shelf to toggle; the shelf itself
 * decides when it appears.
 */
#include "game/treatment/toys/ToyShelfButton.h"

#include "engine/base/Log.h"
#include "engine/content/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "game/treatment/toys/ToyShelfPanelView.h"

namespace QuenbyKids::Molari::UI::Views {

void ToyShelfButton::Describe(Engine::FieldVisitor& v) { v.Field("_button", button_).Field("_shelf", shelf_); }

void ToyShelfButton::Awake() {
    if (Engine::Button* button = button_.Get()) button->OnClick().Connect(this, &ToyShelfButton::Open);
}

void ToyShelfButton::OnDestroy() {
    if (Engine::Button* button = button_.Get()) button->OnClick().Disconnect(this, &ToyShelfButton::Open);
}

void ToyShelfButton::Open() {
    // An unset shelf leaves the click with a warning and no other effect.
    if (ToyShelfPanelView* shelf = shelf_.Get())
        shelf->Toggle(true);
    else
        Engine::Log::Warning("ToyShelfButton: no toy shelf to open");
}

}  // namespace QuenbyKids::Molari::UI::Views
