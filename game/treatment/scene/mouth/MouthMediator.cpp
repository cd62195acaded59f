/*
 * Deals the current patient's disease stages out to places in the mouth and drives the treatment
 * through the shared GameUIContext. Registration runs in a fixed order that ends in a routine
 * showing the first step. After that control arrives by signals: an ended step advances the list,
 * a tool selection records the last main tool, and a tool entering or leaving a diseased place is
 * passed to a cure handler or stops it. OnRemove takes the subscriptions back.
 */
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
#include "game/state/IInteractionsHandler.h"
#include "game/state/IToolConfigModel.h"
#include "game/treatment/scene/receivers/IDiseaseView.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/tools/IInnerWindowToolView.h"
#include "game/treatment/tools/IMainToolView.h"
#include "game/treatment/tools/ToolView.h"
#include "game/treatment/handlers/IInteractionsHandler.h"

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
    // Has to come first: SetDiseases picks from the list this call fills, and an empty list would
    // leave each stage without a candidate.
    View().SetupDiseasePlaces();
    const auto steps = patient->Steps();
    // A copy of its own, because SetNextStep erases from the front as the treatment advances.
    steps_.assign(steps.begin(), steps.end());
    View().Init(gameContext_.get());
    SetDiseases(patient);
    // Must follow SetDiseases, since markers go only to places that no longer answer as free.
    View().SetHighlights();
}

void MouthMediator::OnRemove() {
    if (!gameContext_) return;
    gameContext_->OnEndStep().RemoveListener(this, &MouthMediator::SetNextStep);
    gameContext_->OnToolSelected().RemoveListener(this, &MouthMediator::SetLastUsedTool);
    // The place pointer is raw and says nothing about lifetime, so the component handle is tested
    // first; a place destroyed before the mediator is skipped.
    for (const ListenedPlace& entry : listened_)
        if (entry.component) {
            entry.place->OnToolEnter().RemoveListener(this, &MouthMediator::OnToolEnter);
            entry.place->OnToolExit().RemoveListener(this, &MouthMediator::OnToolExit);
        }
    listened_.clear();
}

void MouthMediator::SetDiseases(const Core::PatientModelPtr& patient) {
    gameContext_->OnToolSelected().AddListener(this, &MouthMediator::SetLastUsedTool);
    gameContext_->OnEndStep().AddListener(this, &MouthMediator::SetNextStep);

    const std::vector<Views::IInteractionRecieverPlace*>& places = View().DiseasePlaces();
    std::vector<Views::IInteractionRecieverPlace*> candidates;
    for (const Core::DiseaseConfigPtr& stage : patient->Diseases()) {
        if (!stage) continue;
        const std::int32_t most = stage->MaxAmount();
        // The upper bound is exclusive, hence most + 1: a MaxAmount of 3 draws 1, 2 or 3.
        std::int32_t count = most < 1 ? 0 : RandomRange(*random_, 1, most + 1);
        candidates.clear();
        for (Views::IInteractionRecieverPlace* place : places) {
            // Asked anew for each stage, so a cheek point filled by an earlier stage refuses here
            // and is not dealt a second one.
            if (place->CanGetDisease(stage) && place->Placing() == stage->DiseasePlace()) candidates.push_back(place);
        }
        // Running out of places ends the stage early: a count of 3 with 2 candidates places 2, and
        // the third is dropped.
        while (count > 0 && !candidates.empty()) {
            const std::size_t pick = RandomIndex(*random_, candidates.size());
            candidates[pick]->SetDisease(stage, gameContext_.get());
            // The place interface gives no lifetime handle, so the handle comes from the component
            // behind it. A place that is no component still gets its disease but is not listened
            // to.
            if (auto* component = dynamic_cast<Engine::Component*>(candidates[pick])) {
                candidates[pick]->OnToolEnter().AddListener(this, &MouthMediator::OnToolEnter);
                candidates[pick]->OnToolExit().AddListener(this, &MouthMediator::OnToolExit);
                listened_.push_back({component->SelfRef(), candidates[pick]});
            }
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
            --count;
        }
    }
    // Places without a disease are cleared; floor dirt answers no and keeps what it has.
    for (Views::IInteractionRecieverPlace* place : places) {
        // Asked with no stage, yes means free. Passing a null stage then lets the place empty and
        // hide its receiver, as a cheek point does.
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

// Only a disease receiver whose IsInteractible answers false gets past the checks. The reset at
// the end does not depend on the tool: if the last one has been destroyed, stopping the handler
// and the sound is skipped and the view is still reset.
void MouthMediator::OnToolExit(Views::IInteractionReciever* recieverView) {
    Views::IMainToolView* last = LastTool();
    if (last != nullptr && last->Config().IsWindowTool()) return;
    if (!gameContext_->CureCoroutine().Valid()) return;  // no cure has run yet
    if (recieverView == nullptr || dynamic_cast<Views::IDiseaseView*>(recieverView) == nullptr) return;
    if (recieverView->IsInteractible()) return;
    if (last != nullptr) {
        if (const auto handler = last->Config().InteractionHandler()) handler->StopInteraction();
        if (!last->Config().IsSoundOnTake()) {
            if (auto* tool = dynamic_cast<Views::ToolView*>(last)) tool->StopSound();
        }
    }
    recieverView->ResetView();
}

void MouthMediator::OnToolEnter(Views::IInteractionReciever* recieverView) {
    if (recieverView == nullptr || dynamic_cast<Views::IDiseaseView*>(recieverView) == nullptr) return;
    Views::IToolView* current = gameContext_->CurrentToolView();
    auto* tool = dynamic_cast<Views::ToolView*>(current);
    if (tool == nullptr || recieverView->IsInteractible() || !tool->CanInteract(*recieverView)) return;
    std::shared_ptr<Core::IInteractionsHandler> handler;
    // Main and inner-window tools keep their handler in different configurations; the inner one is
    // a pointer and may be null. Any other tool leaves the handler empty, and nothing happens.
    if (auto* main = dynamic_cast<Views::IMainToolView*>(current)) {
        handler = main->Config().InteractionHandler();
    } else if (auto* inner = dynamic_cast<Views::IInnerWindowToolView*>(current); inner != nullptr && inner->Config() != nullptr) {
        handler = inner->Config()->InteractionHandler();
    }
    // Two interfaces share this name: the configuration hands out the Core one, while OnToolEnter
    // is called on the one in this namespace. A handler that does not implement the latter is
    // passed over.
    if (const auto cure = std::dynamic_pointer_cast<IInteractionsHandler>(handler)) cure->OnToolEnter(*recieverView, *tool);
}

void MouthMediator::SetLastUsedTool(Views::IToolView* toolView) {
    if (toolView == nullptr) return;
    // A selected tool that is not a main tool makes this null and empties the handle too, so
    // LastTool() then answers null. Only a null selection keeps the earlier tool.
    lastTool_ = dynamic_cast<Views::IMainToolView*>(toolView);
    auto* component = dynamic_cast<Engine::Component*>(lastTool_);
    lastToolComponent_ = component != nullptr ? component->SelfRef() : Engine::Ref<Engine::Component>{};
}

void MouthMediator::SetStep(StepTypes stepType) { gameContext_->SetStep(stepType); }

void MouthMediator::SetNextStep() {
    // With steps A, B the first look shows A; the first end drops A and shows B, the second drops
    // B and shows END_STEP. The empty check keeps a further signal from erasing out of an empty
    // list.
    if (!steps_.empty()) steps_.erase(steps_.begin());
    SetStep(steps_.empty() ? StepTypes::END_STEP : steps_.front());
}

}  // namespace QuenbyKids::Molari::UI
