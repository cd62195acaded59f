#pragma once
// The skin list ("CustomizeItemChooseList"): each tool with more than one skin,
// shown in its chosen skin. Rebuilt on every showing once the tools have come,
// so it follows choices made on the grid meanwhile.
//
// Fields: "_container" (where the entries go), "_slotPrefab" (CustomizeItemChooseSlot
// template), "_customizeToolsView" (the grid).

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/inject/View.h"
#include "game/menus/panels/ITogglePanel.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToolsConfigModel.h"

namespace Engine {
class GameObject;
}

namespace QuenbyKids::Molari::UI::Views {

class CustomizeItemChooseSlot;
class CustomizeToolsView;

class CustomizeItemChooseView final : public Engine::Inject::View, public ITogglePanel {
public:
    void Describe(Engine::FieldVisitor& v);

    void Init(std::shared_ptr<const Core::Config::IToolsConfigModel> toolsConfigModel, std::shared_ptr<Saving::ISaveManager> saveManager);
    void SetSlots();
    void Toggle(bool show) override;

    const std::vector<CustomizeItemChooseSlot*>& Slots() const { return _slots; }

private:
    Engine::Ref<Engine::GameObject> _container;
    Engine::AssetRef<Engine::ObjectTemplate> _slotPrefab;
    Engine::Ref<CustomizeToolsView> _customizeToolsView;
    std::shared_ptr<Saving::ISaveManager> _saveManager;
    std::shared_ptr<const Core::Config::IToolsConfigModel> _toolsConfig;
    std::vector<CustomizeItemChooseSlot*> _slots;
};

}  // namespace QuenbyKids::Molari::UI::Views
