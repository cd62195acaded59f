/*
 * Ties a figure to a clickable image: Show stores the figure and swaps the sprite, and Click hands
 * the button and its position to the panel, which decides whether the choice was right. The panel
 * must be set first, as clicks without one are dropped.
 */
#include "game/runner/ui/PlateButton.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/runner/ui/PlatesPanel.h"

namespace QuenbyKids::Runner::UI {

void PlateButton::Initialise() {
    // Both Awake and Show come through here, in either order. Running the body twice would connect
    // Click again, and one tap could then count as two.
    if (initialised_) return;
    initialised_ = true;
    Engine::GameObject& object = GetGameObject();
    if (auto* image = object.GetComponent<Engine::Image>()) image_ = image->SelfRef<Engine::Image>();
    auto* button = object.GetComponent<Engine::Button>();
    if (button == nullptr) button = &object.AddComponent<Engine::Button>();
    button->OnClick().Connect(this, &PlateButton::Click);
    if (auto* animator = object.GetComponent<Engine::Animator>()) animator_ = animator->SelfRef<Engine::Animator>();
}

void PlateButton::Show(Views::RunnerPitType type) {
    Initialise();
    type_ = type;
    const Plate* shown = nullptr;
    for (const Plate& plate : allPlates_)
        if (plate.Type == type) shown = &plate;
    if (auto* image = image_.Get(); image != nullptr && shown != nullptr) image->SetSprite(shown->Sprite.asset);
}

void PlateButton::ShowWrong() {
    if (auto* animator = animator_.Get()) animator->SetTrigger(WRONG_TRIGGER);
}

void PlateButton::Click() {
    if (panel_ == nullptr) return;
    const Engine::Vec3 at = GetTransform().Position();
    panel_->OnClick(*this, {at.x, at.y});
}

}  // namespace QuenbyKids::Runner::UI
