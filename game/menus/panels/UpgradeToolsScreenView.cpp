/*
 * Fills the upgrade screen with one UpgradeToolView for each tool that has an upgrade record.
 * Injection supplies the configuration and the save manager, and Init then loads the save, copies
 * the button template per tool and hands both objects on to each copy. Injection therefore has to
 * come before Init.
 */
#include "game/menus/panels/UpgradeToolsScreenView.h"

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "framework/services/StaticState.h"
#include "game/menus/panels/UpgradeToolView.h"

namespace QuenbyKids::Molari::UI::Views {

void UpgradeToolsScreenView::Inject(Engine::Inject::Injector& in) {
    in.Get(MolariConfig);
    in.Get(SaveManager);
}

void UpgradeToolsScreenView::Describe(Engine::FieldVisitor& v) {
    v.Field("_upgradeViewPrefab", _upgradeViewPrefab).Field("_upgradeButtonsContainer", _upgradeButtonsContainer);
}

void UpgradeToolsScreenView::Init(std::span<const std::shared_ptr<const Core::Config::IToolConfigModel>> configs) {
    // The save is loaded before the loop because each button reads its level from it during its
    // own Init.
    if (SaveManager != nullptr) SaveManager->Load();
    _upgradeButtons.clear();
    Engine::Content* content = Brenk::StaticState::GetContent();
    if (!_upgradeViewPrefab || content == nullptr || MolariConfig == nullptr) {
        Engine::Log::Error("UpgradeToolsScreenView: no button template or game configuration; no upgrades are shown");
        return;
    }
    for (const auto& config : configs) {
        // Tools without a record are skipped here, so no button appears that could not be pressed.
        if (config == nullptr || UpgradeToolView::FindUpgrade(*MolariConfig, *config) == nullptr) continue;
        Engine::GameObject* copy = content->Instantiate(*_upgradeViewPrefab.asset, &GetGameObject());
        auto* button = copy != nullptr ? copy->GetComponent<UpgradeToolView>() : nullptr;
        if (button == nullptr) {
            Engine::Log::Error("UpgradeToolsScreenView: the button template has no UpgradeToolView");
            // The failed copy is removed again, and the loop ends because the remaining copies
            // would come from the same template.
            if (copy != nullptr) GetWorld().Destroy(*copy);
            return;
        }
        copy->SetParent(_upgradeButtonsContainer.Get(), true);
        button->Init(config, MolariConfig, SaveManager);
        _upgradeButtons.push_back(button);
    }
}

}  // namespace QuenbyKids::Molari::UI::Views
