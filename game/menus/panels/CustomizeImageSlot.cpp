/*
 * Gives a slot its picture and, when there is one, its click action, leaving the button handling
 * to the base class.
 */
#include "game/menus/panels/CustomizeImageSlot.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/Image.h"

namespace QuenbyKids::Molari::UI {

void CustomizeImageSlot::Describe(Engine::FieldVisitor& v) {
    DescribeSlot(v);
    v.Field("_image", _image);
}

void CustomizeImageSlot::Init(std::shared_ptr<const Engine::Sprite> sprite, std::function<void()> callback) {
    // Resolves the button even when no callback follows, so Button() can return it.
    FindButton();
    if (auto* image = _image.Get()) image->SetSprite(std::move(sprite));
    if (callback) ConnectClick(std::move(callback));
}

}  // namespace QuenbyKids::Molari::UI
