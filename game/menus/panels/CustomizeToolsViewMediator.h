#pragma once
// The skin grid's mediator: builds the grid when it registers, counts every
// opening (the first one too, which came before it) and every choice in the
// save, logs the choice and the closing.

#include <memory>
#include <string>

#include "engine/inject/Injector.h"
#include "engine/inject/Mediator.h"
#include "game/menus/panels/CustomizeToolsView.h"
#include "game/state/IRemoteConfigModel.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToolsConfigModel.h"
#include "services/analytics/IAnalyticsService.h"

namespace QuenbyKids::Molari::UI {

class CustomizeToolsViewMediator final : public Engine::Inject::Mediator<Views::CustomizeToolsView> {
public:
    static constexpr const char* OPEN_VOICE = "2295";

    void Inject(Engine::Inject::Injector& in) override;

    std::shared_ptr<Saving::ISaveManager> SaveManager;
    std::shared_ptr<Core::Config::IToolsConfigModel> ToolsConfigModel;
    std::shared_ptr<Core::Services::IAnalyticsService> AnalyticsService;
    std::shared_ptr<Core::Models::IRemoteConfigModel> RemoteConfigModel;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnOpen();
    void OnSuccessSkinChange(std::string toolName, ContentType type);
    void OnClose();
    bool _isRemoved = false;
};

}  // namespace QuenbyKids::Molari::UI
