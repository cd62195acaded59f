/*
 * Switches one checklist slot between its two looks: LineView calls Init with the picture and slot
 * number, then OnPickup once the collected item has landed, and IsChecked reads the state back
 * from the mark's active flag instead of a field of its own.
 */
#include "game/treatment/conveyor/CheckerItemView.h"

#include <utility>

#include "engine/content/FieldVisitor.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace QuenbyKids::Molari::UI::Views {

void CheckerItemView::Describe(Engine::FieldVisitor& v) { v.Field("_image", image_).Field("_checkerObject", checkerObject_); }

void CheckerItemView::Init(std::shared_ptr<const Engine::Sprite> sprite, int index) {
    // Either reference may be empty; that part is skipped, and the slot still gets its index.
    if (Engine::Image* image = image_.Get()) {
        image->SetSprite(std::move(sprite));
        image->SetPreserveAspect(true);
        image->SetColor(UNCHECKED_COLOR);
    }
    if (Engine::GameObject* mark = checkerObject_.Get()) mark->SetActive(false);
    index_ = index;
}

void CheckerItemView::OnPickup() {
    if (Engine::Image* image = image_.Get()) image->SetColor(STANDARD_COLOR);
    if (Engine::GameObject* mark = checkerObject_.Get()) mark->SetActive(true);
}

bool CheckerItemView::IsChecked() const {
    const Engine::GameObject* mark = checkerObject_.Get();
    return mark != nullptr && mark->ActiveSelf();
}

}  // namespace QuenbyKids::Molari::UI::Views
