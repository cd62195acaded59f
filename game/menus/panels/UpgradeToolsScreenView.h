#pragma once
// The tool-upgrade screen ("UpgradeToolsPanel"): one button per tool that an
// upgrade record lists, in the tools' order, made once from the save of that moment.
//
// Fields: "_upgradeViewPrefab" (UpgradeToolView template), "_upgradeButtonsContainer".

#include <memory>
#include <span>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/inject/View.h"
#include "game/menus/panels/ITogglePanel.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToolConfigModel.h"

namespace Engine {
class GameObject;
}

namespace QuenbyKids::Molari::UI::Views {

class UpgradeToolView;

class UpgradeToolsScreenView final : public Engine::Inject::View, public ITogglePanel {
public:
    std::shared_ptr<Core::Config::IMolariGameConfig> MolariConfig;
    std::shared_ptr<Saving::ISaveManager> SaveManager;

    void Inject(Engine::Inject::Injector& in) override;
    void Describe(Engine::FieldVisitor& v);

    void Init(std::span<const std::shared_ptr<const Core::Config::IToolConfigModel>> configs);
    void Toggle(bool show) override { GetGameObject().SetActive(show); }

    const std::vector<UpgradeToolView*>& Buttons() const { return _upgradeButtons; }

private:
    Engine::AssetRef<Engine::ObjectTemplate> _upgradeViewPrefab;
    Engine::Ref<Engine::GameObject> _upgradeButtonsContainer;
    std::vector<UpgradeToolView*> _upgradeButtons;
};

}  // namespace QuenbyKids::Molari::UI::Views
