/*
 * Starts loading the tools on registration and passes them to the skin list once they arrive,
 * provided the mediator is still in use.
 */
#include "game/menus/panels/CustomizeItemChooseViewMediator.h"

#include "game/state/AssetLoader.h"
#include "game/state/ToolsConfigModel.h"

namespace QuenbyKids::Molari::UI {

void CustomizeItemChooseViewMediator::OnRegister() {
    auto self = SelfRef<CustomizeItemChooseViewMediator>();
    Quenby::Core::Services::AssetLoader::LoadAsset<Core::Config::ToolsConfigModel>(
        _toolsAsset, [self](std::shared_ptr<const Core::Config::ToolsConfigModel> tools) {
            // The bundle may come after the scene is gone.
            CustomizeItemChooseViewMediator* mediator = self.Get();
            // The first test covers a mediator that no longer exists, the second one that still
            // exists but has been removed from its view.
            if (mediator == nullptr || mediator->IsRemoved()) return;
            mediator->View().Init(std::move(tools), mediator->SaveManager);
        });
}

}  // namespace QuenbyKids::Molari::UI
