/*
 * Turns one press of continue into the visit's bookkeeping and the way back to the menu. OnClick
 * logs the event, releases the music, starts the cooldown, counts the session and saves, in that
 * order, so the save comes after the changes it should hold. GoToMenu follows last, from the
 * curtain's callback or directly when there is no curtain.
 */
#include "game/treatment/scene/EndStepMediator.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "framework/audio/AudioController.h"
#include "framework/localization/LocalizationManager.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/GameSignals.h"
#include "game/shell/MainGameContext.h"
#include "game/shell/SceneLoader.h"
#include "game/state/IPatientModel.h"
#include "game/state/IPlayerSave.h"
#include "game/state/IRemoteConfigModel.h"
#include "game/state/ISaveManager.h"
#include "game/state/TimeStamp.h"
#include "services/analytics/AnalyticsParam.h"
#include "services/analytics/IAnalyticsService.h"

namespace QuenbyKids::Molari::UI {

void EndStepMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(mainContext_);
    in.Get(saveManager_);
    in.Get(analytics_);
    in.Get(fakeLoaderSignal_);
    in.Get(remoteConfig_);
    in.Get(toggleHomeButtonSignal_);
}

void EndStepMediator::OnRegister() {
    View().OnClickSignal.AddListener(this, &EndStepMediator::OnClick);
    const std::string complete = Brenk::LocalizationManager::GetString(COMPLETE_TEXT_KEY);
    const std::string button = Brenk::LocalizationManager::GetString(CONTINUE_TEXT_KEY);
    if (toggleHomeButtonSignal_) toggleHomeButtonSignal_->Dispatch(false);
    // Arabic is the one language for which the texts are set right to left.
    View().Localize(complete, button, Brenk::LocalizationManager::GetLanguage() == Brenk::Language::Arabic);
}

void EndStepMediator::OnRemove() { View().OnClickSignal.RemoveListener(this, &EndStepMediator::OnClick); }

void EndStepMediator::OnClick() {
    // A second press before the scene changes would count the visit twice.
    if (isClicked_) return;
    // This flag is not cleared again, so a mediator handles one press in its lifetime.
    isClicked_ = true;
    // With no patient the event, cooldown and time stamp are skipped, but the session is still
    // counted, saved and left.
    Core::PatientModelPtr patient = mainContext_ ? mainContext_->CurrentPatient : nullptr;
    if (patient) {
        const std::string key = patient->AssetKey();
        const Core::Services::AnalyticsParam params[] = {Core::Services::AnalyticsParam("pers", key)};
        // An asset key of "abc" logs "abc_complete" with "pers" set to "abc".
        if (analytics_) analytics_->LogEvent(key + "_complete", params);
    }
    Brenk::AudioController::Release(Brenk::StreamGroup::MUSIC);
    if (patient) {
        // Has to come before CooldownTime is read below, or the stamp would not reflect this
        // visit's cooldown. Without a remote config the cooldown is 0 minutes.
        patient->SetCooldown(remoteConfig_ ? remoteConfig_->CooldownMinutes() : 0.0f);
        // The floor drops the fraction, so 1000.9 is stored as 1000. The stamp is filed under
        // NameKey, not under the asset key used for the event.
        const double stamp = std::floor(TimeStamp::ConvertToUnixTimestamp(patient->CooldownTime()));
        if (saveManager_)
            if (auto save = saveManager_->SaveData()) save->AddTimestamp(patient->NameKey(), stamp);
    }
    if (mainContext_) ++mainContext_->GameSessions;
    if (saveManager_) saveManager_->Save();

    auto* curtain = Views::CurtainPanelView::Instance(GetWorld());
    if (curtain == nullptr) {
        Engine::Log::Warning("EndStepMediator: no curtain; going to the menu at once");
        GoToMenu();
        return;
    }
    // The menu raises the curtain once it is in.
    curtain->Dispatch([this, alive = SelfRef()] {
        if (alive) GoToMenu();
    }, false);
    if (fakeLoaderSignal_) fakeLoaderSignal_->Dispatch(true);
}

void EndStepMediator::GoToMenu() {
    // Set before the switch, so the flag is already in place when the menu scene starts.
    if (mainContext_) mainContext_->NeedToShowAdditionalGifts = true;
    Brenk::SceneLoader::SwitchToScene(Brenk::Scenes::main_menu);
}

}  // namespace QuenbyKids::Molari::UI
