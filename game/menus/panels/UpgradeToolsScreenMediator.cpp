/*
 * Loads the tools asset when the mediator registers and passes its tools to the view, which builds
 * the buttons.
 */
#include "game/menus/panels/UpgradeToolsScreenMediator.h"

#include "game/state/AssetLoader.h"
#include "game/state/ToolsConfigModel.h"

namespace QuenbyKids::Molari::UI {

void UpgradeToolsScreenMediator::OnRegister() {
    // The callback holds a weak-style reference instead of this, because loading may finish after
    // the mediator has been removed or destroyed.
    auto self = SelfRef<UpgradeToolsScreenMediator>();
    Quenby::Core::Services::AssetLoader::LoadAsset<Core::Config::ToolsConfigModel>(
        _toolsAsset, [self](std::shared_ptr<const Core::Config::ToolsConfigModel> tools) {
            UpgradeToolsScreenMediator* mediator = self.Get();
            if (mediator == nullptr || mediator->IsRemoved()) return;
            mediator->_toolsConfig = tools;
            mediator->View().Init(tools->Tools());
        });
}

}  // namespace QuenbyKids::Molari::UI
