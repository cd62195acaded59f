#include "game/treatment/scene/GameUIContext.h"

#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/inject/ContextView.h"
#include "game/shell/MainGameContext.h"
#include "game/shell/SceneLoader.h"
#include "game/state/IPatientModel.h"
#include "game/state/ISaveManager.h"
#include "game/state/SeededRandomSource.h"
#include "game/treatment/scene/GameUIContextMediator.h"
#include "game/treatment/scene/GameUIContextView.h"
#include "game/treatment/scene/IStepView.h"
#include "game/treatment/scene/mouth/MouthMediator.h"
#include "game/treatment/scene/mouth/MouthView.h"
#include "game/treatment/scene/receivers/DiseaseMediator.h"
#include "game/treatment/scene/receivers/DiseaseView.h"

namespace QuenbyKids::Molari::UI {

GameUIContext::GameUIContext(Engine::Inject::ContextView* view)
    : Detail::EnableToolSignalHolder(), Quenby::UI::UiContext(view) {
    contextView_ = dynamic_cast<GameUIContextView*>(view);
    Engine::Log::Info("Getting STEP VIEWS...");
    if (view != nullptr) {
        std::vector<Views::IStepView*> found;
        view->GetGameObject().GetComponentsInChildren<Views::IStepView>(found, true);
        for (auto* step : found)
            if (auto* component = dynamic_cast<Engine::Component*>(step)) stepViews_.push_back({component->SelfRef(), step});
    }
    Engine::Log::Info("TOTAL_STEPS = " + std::to_string(stepViews_.size()));
}

GameUIContext::~GameUIContext() {
    // Listeners on step views that outlive the context are taken off.
    for (auto& entry : stepViews_)
        if (entry.component) entry.view->OnStepEnd().RemoveListener(this, &GameUIContext::StepEnd);
}

std::vector<Views::IStepView*> GameUIContext::StepViews() const {
    std::vector<Views::IStepView*> views;
    views.reserve(stepViews_.size());
    for (const auto& entry : stepViews_) views.push_back(entry.component ? entry.view : nullptr);
    return views;
}

void GameUIContext::MapBindings() {
    UiContext::MapBindings();
    // The scene's mediation pairs, in their order; the ones not bound yet are listed in the header.
    Mediation().Bind<Views::MouthView, MouthMediator>();
    Mediation().Bind<GameUIContextView, GameUIContextMediator>();
    Mediation().Bind<Views::DiseaseView, DiseaseMediator>();

    auto& binder = Injection();
    binder.Bind<GameUIContext>().ToValue(*this);
    binder.Bind<Core::EnableToolForDiseaseSignal>().ToValue(enableToolForDiseaseSignal_);
    // The mouth draws its placement from the game's random source; a scene started without one gets its own.
    if (!binder.HasBinding<Core::Services::IRandomSource>())
        binder.Bind<Core::Services::IRandomSource>().To<Core::Services::SeededRandomSource>().ToSingleton();
}

void GameUIContext::PostBindings() {
    UiContext::PostBindings();
    mainContext_ = Injection().Get<Core::MainGameContext>();
    fakeLoaderSignal_ = Injection().Get<Core::FakeLoaderSignal>();
    LoadPatient();

    auto saveManager = Injection().Get<Saving::ISaveManager>();
    for (auto& entry : stepViews_)
        if (entry.component) entry.view->Init(saveManager);
}

void GameUIContext::LoadPatient() {
    Core::PatientModelPtr patient = mainContext_ ? mainContext_->CurrentPatient : nullptr;
    if (!patient) {
        Engine::Log::Error("GameUIContext: no current patient to treat");
        return;
    }
    const std::string bundle = std::string(Core::MainGameContext::PATIENTS_BUNDLE_PREFIX) + patient->AssetKey();
    const Quenby::Core::Models::AssetReference mouth(bundle, patient->SoundKey() + "Mouth");
    const Quenby::Core::Models::AssetReference portrait(bundle, patient->SoundKey() + "PhotoPic");

    fakeLoaderSignal_->Dispatch(true);
    LoadAsset<Engine::ObjectTemplate>(
        mouth,
        [this](std::shared_ptr<const Engine::ObjectTemplate> loaded) {
            if (contextView_ != nullptr) contextView_->SetMouthView(*loaded);
            fakeLoaderSignal_->Dispatch(false);
        },
        [this] { LeaveWithoutMouth(); });
    LoadAsset<Engine::ObjectTemplate>(portrait, [this](std::shared_ptr<const Engine::ObjectTemplate> loaded) {
        if (contextView_ != nullptr) contextView_->SetPhotoPortrait(std::move(loaded));
    });
}

void GameUIContext::LeaveWithoutMouth() {
    fakeLoaderSignal_->Dispatch(false);
    Brenk::SceneLoader::SwitchToScene(Brenk::Scenes::main_menu);
}

void GameUIContext::SetStep(StepTypes stepType) {
    for (auto& entry : stepViews_) {
        if (!entry.component) continue;
        if (entry.view->StepType() == stepType) {
            entry.view->Toggle(true);
            entry.view->OnStepEnd().AddListener(this, &GameUIContext::StepEnd);
        } else {
            entry.view->Toggle(false);
        }
    }
}

void GameUIContext::StepEnd() { onEndStep_.Dispatch(); }

}  // namespace QuenbyKids::Molari::UI
