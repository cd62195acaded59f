/*
 * Collects slots under one container, puts a preview object under another and switches the whole
 * panel on or off at once, with no curtain.
 */
#include "game/menus/panels/CustomizeView.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/menus/panels/BaseCustomizeSlot.h"

namespace QuenbyKids::Molari::UI::Views {

void CustomizeView::DescribeCustomize(Engine::FieldVisitor& v) {
    v.Field("_imageContainer", _imageContainer).Field("_variantsContainer", _variantsContainer).Field("_itemPrefab", _itemPrefab);
}

void CustomizeView::AddToContainer(BaseCustomizeSlot& item) {
    // The list keeps call order and has no duplicate check: a slot added twice is listed twice.
    _items.push_back(&item);
    item.GetGameObject().SetParent(_variantsContainer.Get(), false);
}

void CustomizeView::SetImage(Engine::GameObject& item) { item.SetParent(_imageContainer.Get(), false); }

void CustomizeView::Toggle(bool show) { GetGameObject().SetActive(show); }

}  // namespace QuenbyKids::Molari::UI::Views
