/*
 * Builds a list with one entry for each tool that offers a choice of skins. Init stores the tools
 * and the save and builds the entries; later showings build them again from the same data through
 * SetSlots. A click on an entry comes back as Toggle(false).
 */
#include "game/menus/panels/CustomizeItemChooseView.h"

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/services/StaticState.h"
#include "game/menus/panels/CustomizeItemChooseSlot.h"
#include "game/menus/panels/CustomizeToolsView.h"
#include "game/state/IToolConfigModel.h"

namespace QuenbyKids::Molari::UI::Views {

void CustomizeItemChooseView::Describe(Engine::FieldVisitor& v) {
    v.Field("_container", _container).Field("_slotPrefab", _slotPrefab).Field("_customizeToolsView", _customizeToolsView);
}

void CustomizeItemChooseView::Init(std::shared_ptr<const Core::Config::IToolsConfigModel> toolsConfigModel,
                                   std::shared_ptr<Saving::ISaveManager> saveManager) {
    _toolsConfig = std::move(toolsConfigModel);
    _saveManager = std::move(saveManager);
    SetSlots();
}

void CustomizeItemChooseView::SetSlots() {
    // The list holds plain pointers to the entries, so it is cleared together with their
    // destruction; a pointer left behind would be destroyed again on the next rebuild.
    for (CustomizeItemChooseSlot* slot : _slots) GetWorld().Destroy(slot->GetGameObject());
    _slots.clear();
    if (_toolsConfig == nullptr) return;
    Engine::Content* content = Brenk::StaticState::GetContent();
    if (!_slotPrefab || content == nullptr) {
        Engine::Log::Error("CustomizeItemChooseView: no entry template; the list stays empty");
        return;
    }
    for (const auto& tool : _toolsConfig->Tools()) {
        // With 0 or 1 skins there is nothing to choose, so the tool gets no entry.
        if (tool->Skins().size() <= 1) continue;
        Engine::GameObject* copy = content->Instantiate(*_slotPrefab.asset, _container.Get());
        auto* slot = copy != nullptr ? copy->GetComponent<CustomizeItemChooseSlot>() : nullptr;
        if (slot == nullptr) {
            Engine::Log::Error("CustomizeItemChooseView: the entry template has no CustomizeItemChooseSlot");
            if (copy != nullptr) GetWorld().Destroy(*copy);
            return;
        }
        // The entry gets this list as its parent, which it hides when clicked.
        slot->Init(*tool, _saveManager, _customizeToolsView.Get(), this);
        _slots.push_back(slot);
    }
}

void CustomizeItemChooseView::Toggle(bool show) {
    GetGameObject().SetActive(show);
    // Hiding does not rebuild, so an entry that closes the list from its own click is not
    // destroyed while its handler runs. A showing before the tools have come leaves the building
    // to Init.
    if (show && _toolsConfig != nullptr) SetSlots();
}

}  // namespace QuenbyKids::Molari::UI::Views
