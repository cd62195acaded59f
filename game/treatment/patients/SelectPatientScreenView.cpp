/*
 * Builds and owns the row of portraits for a list of patients. Init throws the old row away and
 * instantiates the template once per patient, and each portrait's selection is passed on through
 * the view's own signal, so outside listeners need not know the portraits. The pairs of patient
 * and portrait kept from Init serve the later work: renaming on a language change, unsubscribing
 * and clearing. Injection has to come before Init, which needs the random source.
 */
#include "game/treatment/patients/SelectPatientScreenView.h"

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/services/StaticState.h"
#include "game/state/IPatientModel.h"
#include "game/state/IRandomSource.h"
#include "game/treatment/conveyor/ConveyorScreenView.h"
#include "game/treatment/patients/PatientPortraitView.h"
#include "game/treatment/patients/PatientSlider.h"
#include "game/treatment/scene/RandomPick.h"

namespace QuenbyKids::Molari::UI::Views {

void SelectPatientScreenView::Describe(Engine::FieldVisitor& v) {
    v.Field("_container", _container)
        .Field("_selectPrefab", _selectPrefab)
        .Field("_conveyorScreen", _conveyorScreen)
        .Field("_patientSlider", _patientSlider);
}

void SelectPatientScreenView::Inject(Engine::Inject::Injector& in) { in.Get(random_); }

void SelectPatientScreenView::OnViewCreated() {
    // The scoped connection is held in a member, so the subscription lasts until that member is
    // reset in OnViewDestroy.
    languageLoaded_ = Brenk::LocalizationManager::OnLanguageLoaded().AddScoped(
        Brenk::Delegate<Brenk::Language>::Bind<&SelectPatientScreenView::OnLanguageLoaded>(*this));
}

void SelectPatientScreenView::OnViewDestroy() {
    // Dropped first, so no language change can reach Localize while the view is going away.
    languageLoaded_ = {};
    for (auto& entry : _patientsToView)
        if (PatientPortraitView* portrait = entry.second.Get()) portrait->OnSelected.RemoveListener(this, &SelectPatientScreenView::OnPatienSelected);
}

void SelectPatientScreenView::Toggle(bool show) {
    GetGameObject().SetActive(show);
    // Dispatched after activation, so listeners run with the object already switched on.
    if (show) OnOpen.Dispatch();
}

void SelectPatientScreenView::ClearPortraits() {
    for (auto& entry : _patientsToView) {
        PatientPortraitView* portrait = entry.second.Get();
        if (portrait == nullptr) continue;
        // Hidden and unsubscribed before Destroy, so the old portrait neither shows nor reports a
        // selection, whatever moment the destruction takes effect.
        portrait->GetGameObject().SetActive(false);
        portrait->OnSelected.RemoveListener(this, &SelectPatientScreenView::OnPatienSelected);
        GetWorld().Destroy(portrait->GetGameObject());
    }
    _patientsToView.clear();
}

void SelectPatientScreenView::Init(std::span<const Core::PatientModelPtr> patients, Sprites backgroundSprites,
                                   std::shared_ptr<Saving::ISaveManager>) {
    // Comes before the checks below, so a failed Init leaves an empty list and not the portraits
    // of the previous patients.
    ClearPortraits();
    if (!random_) {
        Engine::Log::Error("SelectPatientScreenView: not injected yet, no portraits");
        return;
    }
    // The draw gives 0 or 1, so the index is 0 or 3. With three patients or fewer, an index of 3
    // matches no portrait and the hand is not shown.
    tutorialIndex_ = RandomRange(*random_, 0, 2) * TUTORIAL_STEP;
    Engine::Content* content = Brenk::StaticState::GetContent();
    if (!_selectPrefab || content == nullptr) {
        Engine::Log::Error("SelectPatientScreenView: no portrait template, no portraits");
        return;
    }
    if (backgroundSprites.empty()) Engine::Log::Warning("SelectPatientScreenView: no portrait backgrounds");
    Views::ConveyorScreenView* conveyor = _conveyorScreen.Get();
    const bool rtl = Brenk::LocalizationManager::GetLanguage() == Brenk::Language::Arabic;
    for (std::size_t i = 0; i < patients.size(); ++i) {
        const Core::PatientModelPtr& patient = patients[i];
        Engine::GameObject* copy = content->Instantiate(*_selectPrefab.asset, _container.Get());
        // A skipped patient still uses up its index i, so the tutorial position counts patients,
        // not the portraits that were really made.
        if (copy == nullptr) continue;
        auto* portrait = copy->GetComponent<PatientPortraitView>();
        if (portrait == nullptr) {
            Engine::Log::Error("SelectPatientScreenView: the portrait template has no PatientPortraitView");
            // The copy is already in the scene under the container, so it has to be destroyed
            // before moving on.
            GetWorld().Destroy(*copy);
            continue;
        }
        copy->GetTransform().SetAnchoredPosition({0.0f, 0.0f});
        std::shared_ptr<const Engine::Sprite> background;
        // Drawn independently for each portrait, so backgrounds can repeat. The check for an empty
        // list keeps RandomIndex from being asked for an index into nothing; the portrait then
        // gets a null background.
        if (!backgroundSprites.empty()) background = backgroundSprites[RandomIndex(*random_, backgroundSprites.size())].asset;
        portrait->Init(patient, std::move(background), conveyor, static_cast<int>(i) == tutorialIndex_);
        if (patient) portrait->SetLocalizeName(Brenk::LocalizationManager::GetString(patient->NameKey()), rtl);
        // Removing before adding leaves one subscription, so a selection is not forwarded twice.
        portrait->OnSelected.RemoveListener(this, &SelectPatientScreenView::OnPatienSelected);
        portrait->OnSelected.AddListener(this, &SelectPatientScreenView::OnPatienSelected);
        // A vector of pairs keeps the patient order and accepts null or repeated patients, which a
        // map keyed by patient would merge.
        _patientsToView.emplace_back(patient, portrait->SelfRef<PatientPortraitView>());
    }
    if (PatientSlider* slider = _patientSlider.Get()) slider->SetStartPosition();
}

void SelectPatientScreenView::Localize() {
    const bool rtl = Brenk::LocalizationManager::GetLanguage() == Brenk::Language::Arabic;
    // Entries without a patient have no name key and are skipped, as in Init; so are portraits
    // that no longer exist.
    for (auto& [patient, view] : _patientsToView)
        if (PatientPortraitView* portrait = view.Get(); portrait != nullptr && patient)
            portrait->SetLocalizeName(Brenk::LocalizationManager::GetString(patient->NameKey()), rtl);
}

std::vector<PatientPortraitView*> SelectPatientScreenView::Portraits() const {
    std::vector<PatientPortraitView*> out;
    for (const auto& entry : _patientsToView)
        if (PatientPortraitView* portrait = entry.second.Get()) out.push_back(portrait);
    return out;
}

}  // namespace QuenbyKids::Molari::UI::Views
