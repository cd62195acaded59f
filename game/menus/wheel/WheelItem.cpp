#include "game/menus/wheel/WheelItem.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/Image.h"

namespace QuenbyKids::Molari::UI {

void WheelItem::Describe(Engine::FieldVisitor& v) { v.Field("_image", _image); }

void WheelItem::Init(Core::Models::CustomizationItemPtr item) {
    _item = std::move(item);
    Engine::Image* image = _image.Get();
    if (image == nullptr || _item == nullptr) return;
    // Items drawn without a wheel picture show their own image.
    const auto& preview = _item->WheelPreview();
    image->SetSprite(preview ? preview.asset : _item->Image().asset);
}

}  // namespace QuenbyKids::Molari::UI
