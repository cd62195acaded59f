/*
 * Hands the skin grid its save, tool config and remote flag when registering, then answers the
 * view's signals with save counters, analytics events and a voice line. An injected service that
 * is null only drops the steps that need it.
 */
#include "game/menus/panels/CustomizeToolsViewMediator.h"

#include <vector>

#include "framework/audio/AudioController.h"
#include "game/state/IToolConfigModel.h"
#include "services/analytics/AnalyticsParam.h"

namespace QuenbyKids::Molari::UI {

void CustomizeToolsViewMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(SaveManager);
    in.Get(ToolsConfigModel);
    in.Get(AnalyticsService);
    in.Get(RemoteConfigModel);
}

void CustomizeToolsViewMediator::OnRegister() {
    // Init comes before the OnOpen call below, which refreshes the slots from what Init passes in.
    // Without a remote config the flag is false.
    View().Init(SaveManager, ToolsConfigModel, RemoteConfigModel != nullptr && RemoteConfigModel->IsRewardSkinsClosed());
    View().OnOpen.AddListener(this, &CustomizeToolsViewMediator::OnOpen);
    View().OnSuccessSkinChange.AddListener(this, &CustomizeToolsViewMediator::OnSuccessSkinChange);
    View().OnClose.AddListener(this, &CustomizeToolsViewMediator::OnClose);
    // The first showing came before this mediator.
    OnOpen();
}

void CustomizeToolsViewMediator::OnRemove() {
    // A second removal returns here, so the listeners are taken off once.
    if (_isRemoved) return;
    _isRemoved = true;
    View().OnOpen.RemoveListener(this, &CustomizeToolsViewMediator::OnOpen);
    View().OnSuccessSkinChange.RemoveListener(this, &CustomizeToolsViewMediator::OnSuccessSkinChange);
    View().OnClose.RemoveListener(this, &CustomizeToolsViewMediator::OnClose);
}

void CustomizeToolsViewMediator::OnOpen() {
    View().RefreshSlots();
    if (SaveManager != nullptr) {
        SaveManager->SaveData()->AddCustomizeOpened();
        SaveManager->Save();
    }
    Brenk::AudioController::PlayVoice(OPEN_VOICE, 1.0f, false);
}

void CustomizeToolsViewMediator::OnSuccessSkinChange(std::string toolName, ContentType /*type*/) {
    if (ToolsConfigModel != nullptr && AnalyticsService != nullptr) {
        for (const auto& tool : ToolsConfigModel->Tools()) {
            // The signal carries just the tool's name, while the event also needs its number,
            // hence the search. A name not in the config logs nothing, but the save below still
            // counts the change.
            if (tool->Name() != toolName) continue;
            const std::vector<Core::Services::AnalyticsParam> params{{"item_N", tool->Number()}, {"item_name", toolName}};
            AnalyticsService->LogEvent("item_choose", params);
            break;
        }
    }
    if (SaveManager != nullptr) {
        SaveManager->SaveData()->AddSkinChanged();
        SaveManager->Save();
    }
}

void CustomizeToolsViewMediator::OnClose() {
    if (AnalyticsService != nullptr) AnalyticsService->LogEvent("items_close");
}

}  // namespace QuenbyKids::Molari::UI
