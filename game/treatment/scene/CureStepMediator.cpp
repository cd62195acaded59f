/*
 * Links the cure step's view to the patient, analytics, ads and curtain. Registration hands the
 * view its patient and starts listening for the cure. The closing work in BehindCurtain then runs
 * from the curtain's callback, or directly when there is no curtain. Its FinishStep call is what
 * makes the view announce the step's end.
 */
#include "game/treatment/scene/CureStepMediator.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "framework/audio/AudioController.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/GameSignals.h"
#include "game/shell/InterstitialAdsOffer.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IPatientModel.h"
#include "game/state/IRemoteConfigModel.h"
#include "game/treatment/scene/GameUIContext.h"
#include "services/adsfacade/AdsManager.h"
#include "services/analytics/AnalyticsParam.h"
#include "services/analytics/IAnalyticsService.h"

namespace QuenbyKids::Molari::UI {

void CureStepMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(mainContext_);
    in.Get(context_);
    in.Get(analytics_);
    in.Get(remoteConfig_);
    in.Get(fakeLoaderSignal_);
}

void CureStepMediator::OnRegister() {
    // Without a patient Setup is skipped, so the view's load routine keeps waiting and the mouth
    // is not shown by it; the start event and the voice line still go out.
    if (mainContext_ && mainContext_->CurrentPatient)
        View().Setup(*mainContext_->CurrentPatient, context_.get());
    else
        Engine::Log::Error("CureStepMediator: no current patient to treat");
    LogPatientEvent("mouth_play");
    View().OnHealStepEnd().AddListener(this, &CureStepMediator::OnStepEnd);
    Brenk::AudioController::PlaySound(START_VOICE, Brenk::StreamGroup::VOICE, 1.0f, false);
}

void CureStepMediator::OnRemove() { View().OnHealStepEnd().RemoveListener(this, &CureStepMediator::OnStepEnd); }

void CureStepMediator::OnStepEnd() {
    auto* curtain = Views::CurtainPanelView::Instance(GetWorld());
    if (curtain == nullptr) {
        // Without a curtain there is nothing to wait for.
        Engine::Log::Warning("CureStepMediator: no curtain; the next step comes at once");
        BehindCurtain();
        return;
    }
    // The callback can come after this mediator is gone, so it carries a self reference and does
    // nothing once that is no longer valid.
    curtain->Dispatch([this, alive = SelfRef()] {
        if (alive) BehindCurtain();
    }, true);
    if (fakeLoaderSignal_) fakeLoaderSignal_->Dispatch(true);
}

void CureStepMediator::BehindCurtain() {
    // A missing remote config counts as ads off. Whatever the outcome, the step is finished below.
    if (remoteConfig_ && remoteConfig_->ShowAdsAfterHeal() && Brenk::SceneManagement::InterstitialAdsOffer::isUnlocked())
        Brenk::AdsManager::ShowInterstitial();
    View().FinishStep();
    LogPatientEvent("mouth_complete");
}

void CureStepMediator::LogPatientEvent(const char* name) {
    if (!analytics_) return;
    // With no patient the event is still sent, with an empty "pers" value.
    const std::string pers = mainContext_ && mainContext_->CurrentPatient ? mainContext_->CurrentPatient->AssetKey() : std::string();
    const Core::Services::AnalyticsParam params[] = {Core::Services::AnalyticsParam("pers", pers)};
    analytics_->LogEvent(name, params);
}

}  // namespace QuenbyKids::Molari::UI
