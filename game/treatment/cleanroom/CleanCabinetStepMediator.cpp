/*
 * Connects the clean room view to analytics, sound and the loader curtain. On registration it logs
 * the start, subscribes to the view's signals and only then raises the curtain; from there on each
 * handler just answers one signal. The services are optional: without analytics nothing is logged,
 * and without the loader signal no curtain is touched.
 */
#include "game/treatment/cleanroom/CleanCabinetStepMediator.h"

#include "engine/inject/Injector.h"
#include "framework/audio/AudioController.h"
#include "game/shell/GameSignals.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IPatientModel.h"
#include "services/analytics/AnalyticsParam.h"
#include "services/analytics/IAnalyticsService.h"

namespace QuenbyKids::Molari::UI {

void CleanCabinetStepMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(analytics_);
    in.Get(mainContext_);
    in.Get(fakeLoaderSignal_);
}

void CleanCabinetStepMediator::Log(const char* event) {
    if (!analytics_) return;
    // Looked up anew for each event, so the key is that of the patient current at that moment.
    // Without a context or patient the event still goes out, with an empty key.
    Core::PatientModelPtr patient = mainContext_ ? mainContext_->CurrentPatient : nullptr;
    const Core::Services::AnalyticsParam params[] = {Core::Services::AnalyticsParam("pers", patient ? patient->AssetKey() : std::string())};
    analytics_->LogEvent(event, params);
}

void CleanCabinetStepMediator::OnRegister() {
    Log("cleaning_start");
    View().OnStepEnd().AddListener(this, &CleanCabinetStepMediator::OnStepEnd);
    // Heard once, as each of these two marks a single milestone, while garbage pieces are reported
    // one by one.
    View().OnAllGarbageCollected().AddOnce(this, &CleanCabinetStepMediator::OnGarbageCollected);
    View().OnOneGarbageCollected().AddListener(this, &CleanCabinetStepMediator::OnOneGarbageCollected);
    View().OnDirtCleaned().AddOnce(this, &CleanCabinetStepMediator::OnDirtCleaned);
    if (fakeLoaderSignal_) fakeLoaderSignal_->Dispatch(false);
}

void CleanCabinetStepMediator::OnRemove() {
    View().OnStepEnd().RemoveListener(this, &CleanCabinetStepMediator::OnStepEnd);
    View().OnOneGarbageCollected().RemoveListener(this, &CleanCabinetStepMediator::OnOneGarbageCollected);
}

void CleanCabinetStepMediator::OnGarbageCollected() { Log("cleaning_trash"); }

void CleanCabinetStepMediator::OnDirtCleaned() { Log("cleaning_mopping"); }

void CleanCabinetStepMediator::OnStepEnd() { Log("cleaning_complete"); }

void CleanCabinetStepMediator::OnOneGarbageCollected() {
    Brenk::AudioController::PlaySound(GARBAGE_SOUND, Brenk::StreamGroup::FX, 1.0f, false);
}

}  // namespace QuenbyKids::Molari::UI
