#pragma once
// The upgrade screen's mediator: loads the tools set from its bundle and has the
// screen make its buttons from it.

#include "engine/inject/Mediator.h"
#include "game/menus/panels/UpgradeToolsScreenView.h"
#include "game/state/AssetReference.h"
#include "game/state/IToolsConfigModel.h"

namespace QuenbyKids::Molari::UI {

class UpgradeToolsScreenMediator final : public Engine::Inject::Mediator<Views::UpgradeToolsScreenView> {
protected:
    void OnRegister() override;
    void OnRemove() override {}

private:
    Quenby::Core::Models::AssetReference _toolsAsset{"tools_and_diseases", "tools_test"};
    std::shared_ptr<const Core::Config::IToolsConfigModel> _toolsConfig;
};

}  // namespace QuenbyKids::Molari::UI
