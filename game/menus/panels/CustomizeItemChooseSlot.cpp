/*
 * Shows one tool in its saved skin and closes the skin list on a click. Init looks up the skin's
 * index, places a copy of its appearance in the container and connects the click. Clicked then
 * hides the parent list, and OnDestroy takes the listener off the button again.
 */
#include "game/menus/panels/CustomizeItemChooseSlot.h"

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "framework/services/StaticState.h"
#include "game/menus/panels/CustomizeItemChooseView.h"

namespace QuenbyKids::Molari::UI::Views {

void CustomizeItemChooseSlot::Describe(Engine::FieldVisitor& v) { v.Field("_imageContainer", _imageContainer).Field("_button", _button); }

Engine::Button* CustomizeItemChooseSlot::Button() {
    if (!_button.Alive())
        if (auto* own = GetGameObject().GetComponent<Engine::Button>()) _button = own->SelfRef<Engine::Button>();
    return _button.Get();
}

void CustomizeItemChooseSlot::Init(const Core::Config::IToolConfigModel& config, std::shared_ptr<Saving::ISaveManager> saveManager,
                                   CustomizeToolsView* toolsView, CustomizeItemChooseView* parent) {
    _saveManager = std::move(saveManager);
    _customizeToolsView = toolsView;
    // Held as a weak reference, so a click after the list has gone does nothing.
    if (parent != nullptr) _parent = parent->SelfRef<CustomizeItemChooseView>();
    const auto skins = config.Skins();
    // A tool with 2 skins and a saved index of 2 falls back to 0 below, as does a negative index.
    // Without a save manager the first skin is shown.
    std::int32_t index = _saveManager != nullptr ? _saveManager->SaveData()->GetToolAppearanceIndex(config.Name()) : 0;
    // A saved index outside the skins reads as the first skin.
    if (index < 0 || static_cast<std::size_t>(index) >= skins.size()) index = 0;
    Engine::Content* content = Brenk::StaticState::GetContent();
    // A tool without skins gives null here, so index 0 is never read from an empty list.
    const Engine::ObjectTemplate* look = skins.empty() ? nullptr : skins[static_cast<std::size_t>(index)].Appearance.Get();
    if (look == nullptr || content == nullptr) {
        Engine::Log::Error("CustomizeItemChooseSlot: no skin to show for " + config.Name());
    } else if (Engine::GameObject* copy = content->Instantiate(*look, _imageContainer.Get())) {
        // Centres the copy on its anchor, whatever offset the template carries.
        copy->GetTransform().SetAnchoredPosition({0.0f, 0.0f});
        _appearanceView = copy->SelfRef();
    }
    // Connected even when no skin could be shown, so such an entry still closes the list.
    if (auto* button = Button()) button->OnClick().Connect(this, &CustomizeItemChooseSlot::Clicked);
}

void CustomizeItemChooseSlot::Clicked() {
    if (auto* parent = _parent.Get()) parent->Toggle(false);
}

void CustomizeItemChooseSlot::OnDestroy() {
    // Button() stored the button it found during Init, so no new search is needed while the object
    // is being destroyed.
    if (auto* button = _button.Get()) button->OnClick().Disconnect(this, &CustomizeItemChooseSlot::Clicked);
}

}  // namespace QuenbyKids::Molari::UI::Views
