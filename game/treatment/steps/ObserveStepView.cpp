/*
 * Times a hold on each tooth and records the receiver it revealed. Tool signals keep
 * isToolSelected_ current, the tooth places' enter and exit signals start and stop a single
 * coroutine, and its finish calls CheckProgress, which ends the step when no tooth's receiver is
 * left unfound. Both the tool and the place listeners are added in StepStart and removed in
 * StepEnd.
 */
#include "game/treatment/steps/ObserveStepView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/places/IToothView.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/steps/ObserveTool.h"

namespace QuenbyKids::Molari::UI::Views {

void ObserveStepView::Describe(Engine::FieldVisitor& v) { v.Field("_observeTool", observeTool_).Field("_observeTime", observeTime_); }

void ObserveStepView::Inject(Engine::Inject::Injector& in) {
    BaseStepView::Inject(in);
    in.Get(context_);
}

void ObserveStepView::Init(std::shared_ptr<Saving::ISaveManager> saveManager) {
    // Findings are cleared here and not in StepStart, so a fresh count needs Init before the
    // start.
    foundDiseases_.clear();
    saveManager_ = std::move(saveManager);
}

void ObserveStepView::ListenToTool(bool listen) {
    ObserveTool* tool = observeTool_.Get();
    if (tool == nullptr) return;
    if (listen) {
        tool->OnSelected().AddListener(this, &ObserveStepView::OnToolSelected);
        tool->OnDeselected().AddListener(this, &ObserveStepView::OnToolDeselected);
    } else {
        tool->OnSelected().RemoveListener(this, &ObserveStepView::OnToolSelected);
        tool->OnDeselected().RemoveListener(this, &ObserveStepView::OnToolDeselected);
    }
}

void ObserveStepView::StepStart() {
    IMouthView* mouth = context_ ? context_->MouthView() : nullptr;
    if (mouth == nullptr) {
        Engine::Log::Error("ObserveStepView: no mouth to observe");
        // The end is dispatched even without a mouth, so whoever waits for the step is released.
        StepEnd();
        return;
    }
    // Has to precede the CheckProgress call below, which does nothing while the step is not
    // running.
    running_ = true;
    mouth->Toggle(true);
    ListenToTool(true);
    for (IInteractionRecieverPlace* place : mouth->DiseasePlaces()) {
        // Places other than teeth get no listeners and do not count towards the end; StepEnd deals
        // with them.
        if (place->Placing() != InteractionRecieverPlace::TOOTH) continue;
        place->OnToolEnter().AddListener(this, &ObserveStepView::OnToolEnter);
        place->OnToolExit().AddListener(this, &ObserveStepView::OnToolExit);
        if (auto* tooth = dynamic_cast<IToothView*>(place)) tooth->SetObserve(false);
    }
    // A mouth without teeth would hold the step for ever.
    CheckProgress();
}

void ObserveStepView::OnToolSelected(ToolView*) { isToolSelected_ = true; }

void ObserveStepView::OnToolDeselected(ToolView*) { isToolSelected_ = false; }

void ObserveStepView::StopObserve() {
    // The routine that ends the step is not stopped from inside itself.
    if (observeCoroutine_.Valid() && !finishing_) StopRoutine(observeCoroutine_);
}

void ObserveStepView::OnToolEnter(IInteractionReciever* receiver) {
    if (!isToolSelected_ || receiver == nullptr) return;
    // Only one hold runs at a time; the earlier one is dropped and the new routine starts its own
    // elapsed at zero.
    StopObserve();
    observeCoroutine_ = StartRoutine(ObserveRoutine(receiver));
    if (ObserveTool* tool = observeTool_.Get()) tool->ToggleProgressBar(true);
}

Engine::Routine ObserveStepView::ObserveRoutine(IInteractionReciever* receiver) {
    float elapsed = 0.0f;
    // Progress is shown before the frame's time is added. With observeTime_ 1 and frames of 0.25 s
    // the tool gets 0, 0.25, 0.5 and 0.75, and the bar is hidden in place of showing 1. An
    // observeTime_ of zero skips the loop and its division.
    while (elapsed < observeTime_) {
        if (ObserveTool* tool = observeTool_.Get()) tool->SetProgress(elapsed / observeTime_);
        elapsed += GetWorld().GetTime().deltaTime;
        co_await Engine::NextFrame{};
    }
    if (ObserveTool* tool = observeTool_.Get()) tool->ToggleProgressBar(false);
    IInteractionRecieverPlace* place = receiver->ParentPlace();
    // A tooth is revealed through its place, a receiver without a place is switched on directly,
    // and one in another kind of place is only recorded below.
    if (place != nullptr) {
        if (auto* tooth = dynamic_cast<IToothView*>(place); tooth != nullptr && place->Placing() == InteractionRecieverPlace::TOOTH)
            tooth->SetObserve(true);
    } else {
        receiver->Toggle(true);
    }
    // Holding the same receiver again adds nothing, so FoundCount stays a count of distinct
    // receivers.
    if (std::find(foundDiseases_.begin(), foundDiseases_.end(), receiver) == foundDiseases_.end()) foundDiseases_.push_back(receiver);
    // CheckProgress can reach StepEnd and then StopObserve while this routine is still running;
    // the flag makes that stop do nothing.
    finishing_ = true;
    CheckProgress();
    finishing_ = false;
}

void ObserveStepView::OnToolExit(IInteractionReciever*) {
    if (!observeCoroutine_.Valid()) return;
    StopObserve();
    if (ObserveTool* tool = observeTool_.Get()) tool->ToggleProgressBar(false);
}

void ObserveStepView::CheckProgress() {
    if (!running_) return;
    IMouthView* mouth = context_ ? context_->MouthView() : nullptr;
    // Matches each tooth place's Container against the recorded receivers, the same pointer
    // ObserveTool sends with its enter signal. With teeth holding A, B and C and only A and C
    // found, the search stops at B and the step goes on. Without a mouth, or with no tooth places,
    // it falls through to the end.
    if (mouth != nullptr)
        for (IInteractionRecieverPlace* place : mouth->DiseasePlaces())
            if (place->Placing() == InteractionRecieverPlace::TOOTH &&
                std::find(foundDiseases_.begin(), foundDiseases_.end(), place->Container()) == foundDiseases_.end())
                return;
    StepEnd();
}

void ObserveStepView::StepEnd() {
    // Cleared before the dispatch, so CheckProgress called from a listener cannot end the step
    // twice.
    running_ = false;
    StopObserve();
    ListenToTool(false);
    if (IMouthView* mouth = context_ ? context_->MouthView() : nullptr) {
        for (IInteractionRecieverPlace* place : mouth->DiseasePlaces()) {
            if (place->Placing() == InteractionRecieverPlace::TOOTH) {
                place->OnToolEnter().RemoveListener(this, &ObserveStepView::OnToolEnter);
                place->OnToolExit().RemoveListener(this, &ObserveStepView::OnToolExit);
            } else {
                place->ToggleDisease(true);
            }
        }
    }
    DispatchStepEnd();
    // Removed after the dispatch, so current subscribers hear this end but have to subscribe again
    // for another.
    onStepEnd_.RemoveAllListeners();
}

}  // namespace QuenbyKids::Molari::UI::Views
