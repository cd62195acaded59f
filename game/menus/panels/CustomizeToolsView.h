#pragma once
// The skin grid ("CustomizeItemPanel"): every tool a column, its skins running
// down it, at least 6 columns and 3 rows. Tool t's skin s is cell t + s x columns.
// A click on a skin that is not chosen makes it the tool's skin in the save.
//
// Fields: "_customizeSlotPrefab" (CustomizeItemSlot template), "_slotParent" (the grid
// container; a GridLayoutGroup there gets the column count), "_chooseSkinEffect" (ParticleSystem).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "game/menus/panels/ITogglePanel.h"
#include "game/state/ContentType.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToolsConfigModel.h"

namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class CustomizeItemSlot;

class CustomizeToolsView final : public Engine::Inject::View, public ITogglePanel {
public:
    static constexpr std::int32_t COLUMNS_COUNT = 6;
    static constexpr std::int32_t MIN_ROWS_COUNT = 3;

    Engine::Owned<CustomizeToolsView, Engine::Inject::Signal<>> OnOpen;
    Engine::Owned<CustomizeToolsView, Engine::Inject::Signal<>> OnClose;
    Engine::Owned<CustomizeToolsView, Engine::Inject::Signal<std::string, ContentType>> OnSuccessSkinChange;

    void Describe(Engine::FieldVisitor& v);

    void Init(std::shared_ptr<Saving::ISaveManager> saveManager, std::shared_ptr<const Core::Config::IToolsConfigModel> toolsConfigModel,
              bool isRewardSkinsClosed);
    void Toggle(bool show) override;
    void RefreshSlots();
    void OnClick(std::string toolName, std::int32_t index, ContentType type);

    const std::vector<CustomizeItemSlot*>& Slots() const { return _slots; }
    std::int32_t Columns() const { return _columns; }

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;

private:
    void OnSuccessClick(const std::string& toolName, std::int32_t index, ContentType type);
    void ForgetSlots();

    Engine::AssetRef<Engine::ObjectTemplate> _customizeSlotPrefab;
    Engine::Ref<Engine::GameObject> _slotParent;
    Engine::Ref<Engine::ParticleSystem> _chooseSkinEffect;
    std::shared_ptr<const Core::Config::IToolsConfigModel> _toolsConfigModel;
    std::shared_ptr<Saving::ISaveManager> _saveManager;
    std::vector<CustomizeItemSlot*> _slots;
    std::int32_t _columns = 0;
};

}  // namespace QuenbyKids::Molari::UI::Views
