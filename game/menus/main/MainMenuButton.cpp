/*
 * Repaints an image as the pointer enters, leaves, presses and releases. The colour is read from
 * the Button's block at each event, so a changed block shows from the next event on. _isHover is
 * the only state carried between events.
 */
#include "game/menus/main/MainMenuButton.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace QuenbyKids::Molari::UI::Views {

namespace {

// The member pointer picks which colour of the block to copy. With the image or the button missing
// nothing is painted, though the handlers still keep _isHover up to date.
void Paint(const Engine::Ref<Engine::Image>& image, const Engine::Ref<Engine::Button>& button,
           Engine::Color Engine::ColorBlock::*colour) {
    Engine::Image* target = image.Get();
    const Engine::Button* source = button.Get();
    if (target == nullptr || source == nullptr) return;
    target->SetColor(source->Colors().*colour);
}

}  // namespace

void MainMenuButton::Describe(Engine::FieldVisitor& v) { v.Field("_image", _image); }

void MainMenuButton::Awake() {
    if (auto* button = GetGameObject().GetComponent<Engine::Button>()) _button = button->SelfRef<Engine::Button>();
    Paint(_image, _button, &Engine::ColorBlock::normal);
}

void MainMenuButton::OnPointerEnter(const Engine::PointerEventData&) {
    _isHover = true;
    Paint(_image, _button, &Engine::ColorBlock::highlighted);
}

void MainMenuButton::OnPointerExit(const Engine::PointerEventData&) {
    _isHover = false;
    Paint(_image, _button, &Engine::ColorBlock::normal);
}

void MainMenuButton::OnPointerDown(const Engine::PointerEventData&) { Paint(_image, _button, &Engine::ColorBlock::pressed); }

void MainMenuButton::OnPointerUp(const Engine::PointerEventData&) {
    // Pressing leaves _isHover alone, so a press dragged off the button and released there ends in
    // normal, not highlighted.
    Paint(_image, _button, _isHover ? &Engine::ColorBlock::highlighted : &Engine::ColorBlock::normal);
}

}  // namespace QuenbyKids::Molari::UI::Views
