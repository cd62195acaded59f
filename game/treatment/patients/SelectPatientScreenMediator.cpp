/*
 * Brings the patient list and the screen's view together. Two asset loads start at registration;
 * the patient records start a routine that waits for the tools and the game config, fills the
 * game-wide list if needed and hands it to the view. From then on a selection flows from the view
 * to the game context and out as a signal, while a change of game day replaces the list and
 * rebuilds the view. The removed flag keeps late load results from touching a mediator that has
 * been taken off.
 */
#include "game/treatment/patients/SelectPatientScreenMediator.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/inject/Injector.h"
#include "framework/audio/AudioController.h"
#include "game/shell/GameSignals.h"
#include "game/shell/MainGameContext.h"
#include "game/state/AssetLoader.h"
#include "game/state/AssetReference.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IPatientModel.h"
#include "game/state/IPatientTypeModel.h"
#include "game/state/ISaveManager.h"
#include "game/state/PatientsConfigModel.h"
#include "game/state/ToolsConfigModel.h"
#include "game/treatment/patients/IPatientGenerator.h"
#include "services/analytics/IAnalyticsService.h"

namespace QuenbyKids::Molari::UI {

using Quenby::Core::Models::AssetReference;
using Quenby::Core::Services::AssetLoader;

void SelectPatientScreenMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(PatientGenerator);
    in.Get(MainContext);
    in.Get(SaveManager);
    in.Get(PatientChangeSignal);
    in.Get(AnalyticsService);
}

void SelectPatientScreenMediator::OnRegister() {
    Engine::Ref<SelectPatientScreenMediator> self = SelfRef<SelectPatientScreenMediator>();
    // The same bundle object as the start-up's, so the patients' tools are the configuration's own.
    AssetLoader::LoadAsset<Core::Config::ToolsConfigModel>(
        AssetReference(Core::Config::ToolsConfigModel::BUNDLE_NAME, Core::Config::ToolsConfigModel::ASSET_NAME),
        [self](std::shared_ptr<const Core::Config::ToolsConfigModel> tools) {
            // The load can finish after the mediator is gone or removed, so the callback holds a
            // Ref instead of a raw this and checks both cases before storing anything.
            if (SelectPatientScreenMediator* mediator = self.Get(); mediator != nullptr && !mediator->_isRemoved)
                mediator->_toolsConfig = std::move(tools);
        });
    AssetLoader::LoadAsset<Core::Config::PatientsConfigModel>(
        AssetReference(Core::Config::PatientsConfigModel::BUNDLE_NAME, Core::Config::PatientsConfigModel::ASSET_NAME),
        [self](std::shared_ptr<const Core::Config::PatientsConfigModel> config) {
            if (SelectPatientScreenMediator* mediator = self.Get(); mediator != nullptr && !mediator->_isRemoved)
                mediator->OnPatientsLoaded(std::move(config));
        });
    View().OnOpen.AddListener(this, &SelectPatientScreenMediator::OnOpen);
    // Called directly as well, so registration itself counts as an opening and does not depend on
    // the view dispatching OnOpen after the listener was added.
    OnOpen();
    SaveManager->OnGameDayChange().AddListener(this, &SelectPatientScreenMediator::OnGameDayChanged);
}

void SelectPatientScreenMediator::OnRemove() {
    // A second call returns here, so the listeners are taken off once.
    if (_isRemoved) return;
    _isRemoved = true;
    View().OnSelected.RemoveListener(this, &SelectPatientScreenMediator::OnSelectPatient);
    View().OnOpen.RemoveListener(this, &SelectPatientScreenMediator::OnOpen);
    SaveManager->OnGameDayChange().RemoveListener(this, &SelectPatientScreenMediator::OnGameDayChanged);
}

void SelectPatientScreenMediator::OnOpen() {
    AnalyticsService->LogEvent("pers_open");
    // The flag silences the voice for one opening only: it is cleared here, and the next opening
    // speaks again. The analytics event above is logged either way.
    if (MainContext->NeedToShowAdditionalGifts) {
        MainContext->NeedToShowAdditionalGifts = false;
        return;
    }
    Brenk::AudioController::PlayVoice(OPEN_VOICE);
}

void SelectPatientScreenMediator::OnPatientsLoaded(std::shared_ptr<const Core::Config::IPatientsConfigModel> config) {
    // Set before the routine finishes, so a game-day change during the wait can already generate
    // if the tools and game config are there.
    _patientsConfig = config;
    Engine::GameObject& object = GetGameObject();
    // Must be read before the activation below, which would make the answer useless. SetActive is
    // used instead of the view's Toggle, so this temporary showing dispatches no OnOpen.
    const bool hideAfterLoad = !object.ActiveInHierarchy();
    // The waiting routine needs the object active; it is hidden again once the portraits are made.
    if (hideAfterLoad) object.SetActive(true);
    StartRoutine(WaitToolsAndLoadPatients(std::move(config), hideAfterLoad));
}

// Looks the config up on each call because its binding can appear later than this mediator; null
// means not bound yet, and the callers wait or postpone.
std::shared_ptr<Core::Config::IMolariGameConfig> SelectPatientScreenMediator::GameConfig() const {
    auto& binder = MainContext->Injection();
    if (!binder.HasBinding<Core::Config::IMolariGameConfig>()) return nullptr;
    return binder.Get<Core::Config::IMolariGameConfig>();
}

// Needs _patientsConfig and _toolsConfig to be set, which both callers make sure of. Replaces the
// game-wide list and settles any postponed request by clearing regenerate_.
void SelectPatientScreenMediator::Generate(const Core::Config::IMolariGameConfig& gameConfig) {
    std::vector<const Core::Config::IPatientTypeModel*> types;
    for (const auto& type : gameConfig.PatientsByType()) types.push_back(&type);
    MainContext->Patients =
        PatientGenerator->Generate(PATIENTS_AMOUNT, _patientsConfig->Patients(), types, *_toolsConfig, *SaveManager->SaveData());
    regenerate_ = false;
}

Engine::Routine SelectPatientScreenMediator::WaitToolsAndLoadPatients(std::shared_ptr<const Core::Config::IPatientsConfigModel> config,
                                                                      bool hideAfterLoad) {
    // The save is re-read before generating, since the generator takes the cure total and the time
    // stamps from it.
    SaveManager->Load();
    std::shared_ptr<Core::Config::IMolariGameConfig> gameConfig = GameConfig();
    while (!_toolsConfig || !gameConfig) {
        co_await Engine::NextFrame{};
        // Asked again each frame, as the binding may have been made in the meantime.
        gameConfig = GameConfig();
    }
    _patientsConfig = std::move(config);
    // A list left from an earlier visit is kept, unless a day change came too early to be served.
    // If OnGameDayChanged already generated during the wait, the list is filled and the flag
    // clear, so no second set is drawn.
    if (MainContext->Patients.empty() || regenerate_) Generate(*gameConfig);
    View().Init(MainContext->Patients, gameConfig->PatientChooseBackgrounds(), SaveManager);
    View().OnSelected.AddListener(this, &SelectPatientScreenMediator::OnSelectPatient);
    // Toggle(false) only deactivates the object and dispatches nothing.
    if (hideAfterLoad) View().Toggle(false);
}

void SelectPatientScreenMediator::OnGameDayChanged(std::shared_ptr<const Core::Config::IToolConfigModel>) {
    std::shared_ptr<Core::Config::IMolariGameConfig> gameConfig = GameConfig();
    if (!_patientsConfig || !_toolsConfig || !gameConfig) {
        // Nothing to generate from yet: the waiting routine makes the new set once the records are in.
        Engine::Log::Warning("SelectPatientScreenMediator: the game day changed before the records loaded; new patients follow them");
        regenerate_ = true;
        return;
    }
    Generate(*gameConfig);
    // The selection listener sits on the view's own signal, not on the portraits, so it survives
    // this rebuild and is not added again.
    View().Init(MainContext->Patients, gameConfig->PatientChooseBackgrounds(), SaveManager);
}

// The context is updated before the signal goes out, so listeners already find the new current
// patient. A null patient is still set and dispatched; just the analytics event is skipped, as it
// is for a patient with an empty sound key.
void SelectPatientScreenMediator::OnSelectPatient(Core::PatientModelPtr patient) {
    MainContext->SetPatient(patient);
    if (patient && !patient->SoundKey().empty()) {
        const std::array<Core::Services::AnalyticsParam, 1> params{Core::Services::AnalyticsParam("pers", patient->AssetKey())};
        AnalyticsService->LogEvent("pers_choose", params);
    }
    PatientChangeSignal->Dispatch(patient);
}

}  // namespace QuenbyKids::Molari::UI
