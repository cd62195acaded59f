/*
 * Shows one tool's skin and level and turns presses of its button into saved progress. Init stores
 * the tool, the configuration and the save manager, looks up the upgrade record and derives the
 * shown level from the save. Pressed hands the stored tool and record to OnClick, which raises the
 * shown level first and the save entry after it. Both steps keep one relation: shown level = saved
 * level + 1. Init must run first, since it is what connects the click.
 */
#include "game/menus/panels/UpgradeToolView.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/services/StaticState.h"
#include "game/state/UpgradeSave.h"

namespace QuenbyKids::Molari::UI::Views {

void UpgradeToolView::Describe(Engine::FieldVisitor& v) {
    v.Field("_levelText", _levelText).Field("_button", _button).Field("_imageContainer", _imageContainer);
}

UpgradeToolView::UpgradePtr UpgradeToolView::FindUpgrade(const Core::Config::IMolariGameConfig& config,
                                                         const Core::Config::IToolConfigModel& tool) {
    for (const auto& upgrade : config.Upgrades()) {
        const auto tools = upgrade->Tools();
        // A tool matches by identity or by name, so a separately loaded object with an equal name
        // still finds its record. Null list entries never match.
        if (std::any_of(tools.begin(), tools.end(), [&](const ToolPtr& t) { return t.get() == &tool || (t && t->Name() == tool.Name()); }))
            return upgrade;
    }
    return nullptr;
}

// The tool must not be null, as its skins and name are read without a check; the configuration and
// the save manager may be null. Each call adds a skin copy and a click connection, so call it once
// per view.
void UpgradeToolView::Init(ToolPtr config, std::shared_ptr<const Core::Config::IMolariGameConfig> molariConfig,
                           std::shared_ptr<Saving::ISaveManager> saveManager) {
    _saveManager = std::move(saveManager);
    _molariConfig = std::move(molariConfig);
    _tool = std::move(config);
    auto save = _saveManager != nullptr ? _saveManager->SaveData() : nullptr;

    const auto skins = _tool->Skins();
    std::int32_t index = save != nullptr ? save->GetToolAppearanceIndex(_tool->Name()) : 0;
    // A saved index outside the skins reads as the first skin.
    if (index < 0 || static_cast<std::size_t>(index) >= skins.size()) index = 0;
    Engine::Content* content = Brenk::StaticState::GetContent();
    const Engine::ObjectTemplate* look = skins.empty() ? nullptr : skins[static_cast<std::size_t>(index)].Appearance.Get();
    if (look == nullptr || content == nullptr) {
        Engine::Log::Error("UpgradeToolView: no skin to show for " + _tool->Name());
    } else if (Engine::GameObject* copy = content->Instantiate(*look, _imageContainer.Get())) {
        copy->GetTransform().SetAnchoredPosition({0.0f, 0.0f});
        _appearanceView = copy->SelfRef();
    }

    _upgrade = _molariConfig != nullptr ? FindUpgrade(*_molariConfig, *_tool) : nullptr;
    _level = 1;
    Engine::Button* button = _button.Get();
    if (_upgrade != nullptr) {
        if (save != nullptr) {
            for (const auto& entry : save->Upgrades()) {
                if (entry == nullptr || entry->ToolName() != _tool->Name()) continue;
                // Without an entry the level stays 1, the same as for an entry at level 0; a saved
                // 2 shows as 3.
                _level = entry->Level() + 1;
                // The saved level is compared: the top reached by presses leaves the button on.
                if (button != nullptr && entry->Level() >= static_cast<std::int32_t>(_upgrade->LevelCosts().size()))
                    button->SetInteractable(false);
                break;
            }
        }
        if (button != nullptr) button->OnClick().Connect(this, &UpgradeToolView::Pressed);
    } else if (button != nullptr) {
        button->SetInteractable(false);
    }
    ShowLevel();
}

void UpgradeToolView::Pressed() { OnClick(_tool, _upgrade); }

void UpgradeToolView::OnClick(const ToolPtr& toolConfig, const UpgradePtr& upgradeConfig) {
    if (toolConfig == nullptr || upgradeConfig == nullptr) return;
    // With three level costs, a tool shown at 1 takes two presses: they show 2 and 3 and save 1
    // and 2. The third stops here, before the label, the save or the game day changes.
    if (_level >= static_cast<std::int32_t>(upgradeConfig->LevelCosts().size())) return;
    ++_level;
    ShowLevel();
    if (_saveManager == nullptr) return;
    auto save = _saveManager->SaveData();
    std::shared_ptr<Saving::IUpgradeSave> entry;
    for (const auto& existing : save->Upgrades())
        if (existing != nullptr && existing->ToolName() == toolConfig->Name()) {
            entry = existing;
            break;
        }
    if (entry != nullptr) {
        entry->AddLevel();
    } else {
        // A first upgrade starts an entry from 0 and raises it through the same AddLevel as an
        // existing one.
        entry = std::make_shared<Saving::UpgradeSave>(toolConfig->Name(), 0);
        entry->AddLevel();
        save->AddUpgrade(entry);
    }
    save->IncreaseGameDay(toolConfig);
    // Saving comes last so that it covers both the new level and the advanced day.
    _saveManager->Save();
}

void UpgradeToolView::ShowLevel() {
    if (auto* text = _levelText.Get()) text->SetText(std::to_string(_level));
}

void UpgradeToolView::OnDestroy() {
    if (auto* button = _button.Get()) button->OnClick().Disconnect(this, &UpgradeToolView::Pressed);
}

}  // namespace QuenbyKids::Molari::UI::Views
