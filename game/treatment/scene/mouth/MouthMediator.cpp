#include "game/treatment/scene/mouth/MouthMediator.h"

#include "engine/base/Log.h"
#include "engine/inject/Injector.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IDiseaseConfigModel.h"
#include "game/state/IPatientModel.h"
#include "game/state/IRandomSource.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/GameUIContextView.h"
#include "game/treatment/scene/RandomPick.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/tools/IMainToolView.h"

namespace QuenbyKids::Molari::UI {

void MouthMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(mainContext_);
    in.Get(gameContext_);
    in.Get(random_);
}

void MouthMediator::OnRegister() {
    Core::PatientModelPtr patient = mainContext_ ? mainContext_->CurrentPatient : nullptr;
    if (!patient) {
        Engine::Log::Error("MouthMediator: no current patient, the mouth stays empty");
        return;
    }
    View().SetupDiseasePlaces();
    const auto steps = patient->Steps();
    steps_.assign(steps.begin(), steps.end());
    View().Init(gameContext_.get());
    SetDiseases(patient);
    View().SetHighlights();
}

void MouthMediator::OnRemove() {
    if (!gameContext_) return;
    gameContext_->OnEndStep().RemoveListener(this, &MouthMediator::SetNextStep);
    gameContext_->OnToolSelected().RemoveListener(this, &MouthMediator::SetLastUsedTool);
}

void MouthMediator::SetDiseases(const Core::PatientModelPtr& patient) {
    gameContext_->OnToolSelected().AddListener(this, &MouthMediator::SetLastUsedTool);
    gameContext_->OnEndStep().AddListener(this, &MouthMediator::SetNextStep);

    const std::vector<Views::IInteractionRecieverPlace*>& places = View().DiseasePlaces();
    std::vector<Views::IInteractionRecieverPlace*> candidates;
    for (const Core::DiseaseConfigPtr& stage : patient->Diseases()) {
        if (!stage) continue;
        const std::int32_t most = stage->MaxAmount();
        std::int32_t count = most < 1 ? 0 : RandomRange(*random_, 1, most + 1);
        candidates.clear();
        for (Views::IInteractionRecieverPlace* place : places) {
            if (place->CanGetDisease(stage) && place->Placing() == stage->DiseasePlace()) candidates.push_back(place);
        }
        while (count > 0 && !candidates.empty()) {
            const std::size_t pick = RandomIndex(*random_, candidates.size());
            candidates[pick]->SetDisease(stage, gameContext_.get());
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
            --count;
        }
    }
    // Places without a disease are cleared; floor dirt answers no and keeps what it has.
    for (Views::IInteractionRecieverPlace* place : places) {
        if (place->CanGetDisease(nullptr)) place->SetDisease(nullptr, nullptr);
    }
    StartRoutine(StartFirstStep());
}

Engine::Routine MouthMediator::StartFirstStep() {
    // The mouth can awake after the context view has stored it (when the scene itself is still
    // being activated), so the first look waits a frame: the step views have their save manager
    // and the first step never comes in the frame the mouth was set.
    co_await Engine::NextFrame{};
    for (;;) {
        GameUIContextView* contextView = gameContext_->ContextView();
        if (contextView != nullptr && contextView->MouthObject() != nullptr) break;
        co_await Engine::NextFrame{};
    }
    // An empty list has nothing to treat: straight to the end.
    SetStep(steps_.empty() ? StepTypes::END_STEP : steps_.front());
}

void MouthMediator::SetLastUsedTool(Views::IToolView* toolView) {
    if (toolView == nullptr) return;
    lastTool_ = dynamic_cast<Views::IMainToolView*>(toolView);
    auto* component = dynamic_cast<Engine::Component*>(lastTool_);
    lastToolComponent_ = component != nullptr ? component->SelfRef() : Engine::Ref<Engine::Component>{};
}

void MouthMediator::SetStep(StepTypes stepType) { gameContext_->SetStep(stepType); }

void MouthMediator::SetNextStep() {
    if (!steps_.empty()) steps_.erase(steps_.begin());
    SetStep(steps_.empty() ? StepTypes::END_STEP : steps_.front());
}

}  // namespace QuenbyKids::Molari::UI
