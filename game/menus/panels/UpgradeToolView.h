#pragma once
// One button of the upgrade screen: the tool in its chosen skin and its level
// as shown (the saved level + 1). A press raises both, up to the number of
// levels its upgrade record offers, and advances the game day. Upgrades are free.
//
// Fields: "_levelText" (Text), "_button" (Button), "_imageContainer" (where the skin copy goes).

#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "game/state/IInteractionUpgradeModel.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToolConfigModel.h"

namespace Engine {
class Button;
class FieldVisitor;
class GameObject;
class Text;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class UpgradeToolView final : public Engine::Component {
public:
    using ToolPtr = std::shared_ptr<const Core::Config::IToolConfigModel>;
    using UpgradePtr = std::shared_ptr<const Core::Config::IInteractionUpgradeModel>;

    void Describe(Engine::FieldVisitor& v);

    void Init(ToolPtr config, std::shared_ptr<const Core::Config::IMolariGameConfig> molariConfig,
              std::shared_ptr<Saving::ISaveManager> saveManager);
    void OnClick(const ToolPtr& toolConfig, const UpgradePtr& upgradeConfig);
    // The first record listing the tool, or null.
    static UpgradePtr FindUpgrade(const Core::Config::IMolariGameConfig& config, const Core::Config::IToolConfigModel& tool);

    std::int32_t Level() const { return _level; }
    Engine::Button* Button() const { return _button.Get(); }
    Engine::Text* LevelText() const { return _levelText.Get(); }
    Engine::GameObject* ImageContainer() const { return _imageContainer.Get(); }
    Engine::GameObject* AppearanceView() const { return _appearanceView.Get(); }

protected:
    void OnDestroy() override;

private:
    void Pressed();
    void ShowLevel();

    Engine::Ref<Engine::Text> _levelText;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::GameObject> _imageContainer;
    std::shared_ptr<Saving::ISaveManager> _saveManager;
    std::shared_ptr<const Core::Config::IMolariGameConfig> _molariConfig;
    std::int32_t _level = 1;
    Engine::Ref<Engine::GameObject> _appearanceView;
    ToolPtr _tool;
    UpgradePtr _upgrade;
};

}  // namespace QuenbyKids::Molari::UI::Views
