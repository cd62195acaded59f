/*
 * Holds one tool skin and reports clicks on it by tool name and skin index. InitSlot sets the
 * picture, identity and mark; Click filters out empty and already chosen cells and dispatches the
 * rest. The cell does not mark itself on a click: the listener does that through SetChecked.
 */
#include "game/menus/panels/CustomizeItemSlot.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace QuenbyKids::Molari::UI::Views {

void CustomizeItemSlot::Describe(Engine::FieldVisitor& v) { v.Field("_toolImage", _toolImage).Field("_checkImage", _checkImage); }

void CustomizeItemSlot::InitSlot(const Core::Config::ToolSkin* toolSkin, const std::string& toolName, std::int32_t appearanceIndex,
                                 bool isChecked) {
    _toolSkin = toolSkin;
    if (auto* image = _toolImage.Get()) {
        const bool hasSprite = toolSkin != nullptr && toolSkin->SmallSprite;
        // Without a picture the image object is hidden, so nothing from the template shows in an
        // empty cell.
        image->GetGameObject().SetActive(hasSprite);
        if (hasSprite) {
            image->SetSprite(toolSkin->SmallSprite.asset);
            image->SetPreserveAspect(true);
        }
    }
    _toolName = toolName;
    _appearanceIndex = appearanceIndex;
    // A cell counts as empty when both values are missing, whereas Click already refuses it when
    // one is.
    _isEmpty = toolName.empty() && appearanceIndex == -1;
    _type = ContentType::FREE;
    SetChecked(isChecked);
}

void CustomizeItemSlot::SetChecked(bool isChecked) {
    _isChecked = isChecked;
    if (auto* check = _checkImage.Get()) check->SetActive(isChecked);
}

void CustomizeItemSlot::OnPointerClick(const Engine::PointerEventData&) { Click(); }

void CustomizeItemSlot::Click() {
    if (_toolName.empty() || _appearanceIndex == -1) return;
    // The mark is what the player sees: the chosen skin takes no click.
    const Engine::GameObject* check = _checkImage.Get();
    // The stored flag decides when the cell has no mark object; otherwise the object's own active
    // state does.
    if (check != nullptr ? check->ActiveSelf() : _isChecked) return;
    _onSlotClick.Dispatch(_toolName, _appearanceIndex, _type);
}

}  // namespace QuenbyKids::Molari::UI::Views
