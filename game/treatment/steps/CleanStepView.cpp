/*
 * Times a hold on each tooth and counts the teeth done. The tool's signals keep isToolSelected_
 * current, the teeth's enter and exit signals start and stop a single coroutine, and that
 * coroutine records its tooth and calls CheckProgress, which leads to StepEnd. Progress counts
 * only between StepStart and StepEnd, the span in which running_ is true. Tooth listeners live for
 * one run, while the tool listeners stay until the view is destroyed.
 */
#include "game/treatment/steps/CleanStepView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "game/treatment/cleanroom/CleanTool.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/places/IToothView.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"

namespace QuenbyKids::Molari::UI::Views {

void CleanStepView::Describe(Engine::FieldVisitor& v) { v.Field("_cleanTool", cleanTool_).Field("_cleanTime", cleanTime_); }

void CleanStepView::Inject(Engine::Inject::Injector& in) {
    BaseStepView::Inject(in);
    in.Get(context_);
}

void CleanStepView::Init(std::shared_ptr<Saving::ISaveManager> saveManager) {
    cleanedTooths_.clear();
    // After this the brush has to be selected again before entering a tooth has any effect.
    isToolSelected_ = false;
    saveManager_ = std::move(saveManager);
}

void CleanStepView::StepStart() {
    IMouthView* mouth = context_ ? context_->MouthView() : nullptr;
    if (mouth == nullptr) {
        Engine::Log::Error("CleanStepView: no mouth to clean");
        // Ending at once still dispatches the step's end, so whoever waits for it is not held up
        // by a missing mouth.
        StepEnd();
        return;
    }
    // Set before the CheckProgress call below, which returns at once while this is false.
    running_ = true;
    mouth->Toggle(true);
    cleanedTooths_.clear();
    // StepEnd leaves these two listeners in place, so the flag keeps a second StepStart from
    // adding them twice.
    if (CleanTool* tool = cleanTool_.Get(); tool != nullptr && !listensToTool_) {
        tool->OnSelected().AddListener(this, &CleanStepView::OnToolSelected);
        tool->OnDeselected().AddListener(this, &CleanStepView::OnToolDeselected);
        listensToTool_ = true;
    }
    for (IInteractionRecieverPlace* place : mouth->DiseasePlaces())
        if (place->Placing() != InteractionRecieverPlace::TOOTH) place->ToggleDisease(false);
    ListenToTeeth(true);
    // A mouth without teeth would hold the step for ever.
    CheckProgress();
}

void CleanStepView::ListenToTeeth(bool listen) {
    IMouthView* mouth = context_ ? context_->MouthView() : nullptr;
    if (mouth == nullptr) return;
    for (IToothView* tooth : mouth->Tooths()) {
        if (listen) {
            tooth->OnToolEnter().AddListener(this, &CleanStepView::OnToolEnter);
            tooth->OnToolExit().AddListener(this, &CleanStepView::OnToolExit);
        } else {
            tooth->OnToolEnter().RemoveListener(this, &CleanStepView::OnToolEnter);
            tooth->OnToolExit().RemoveListener(this, &CleanStepView::OnToolExit);
        }
    }
}

void CleanStepView::OnToolSelected(ToolView*) { isToolSelected_ = true; }

void CleanStepView::OnToolDeselected(ToolView*) { isToolSelected_ = false; }

void CleanStepView::StopClean() {
    // The routine that ends the step is not stopped from inside itself.
    if (cleanCoroutine_.Valid() && !finishing_) StopRoutine(cleanCoroutine_);
}

void CleanStepView::OnToolEnter(IInteractionReciever* receiver) {
    // An entry without the brush in hand is dropped and not replayed: selecting the brush later
    // only sets the flag, so the tooth must be entered again.
    if (!isToolSelected_ || receiver == nullptr) return;
    // One routine at a time: a second entry abandons the first hold, and the new routine counts
    // from zero because elapsed is its local variable.
    StopClean();
    cleanCoroutine_ = StartRoutine(CleanRoutine(receiver));
    if (CleanTool* tool = cleanTool_.Get()) tool->ToggleProgressBar(true);
}

Engine::Routine CleanStepView::CleanRoutine(IInteractionReciever* receiver) {
    IInteractionRecieverPlace* place = receiver->ParentPlace();
    auto* tooth = dynamic_cast<IToothView*>(place);
    // Only a receiver whose place is a tooth goes on; for others the routine ends before the tool
    // or the count is touched.
    if (place == nullptr || place->Placing() != InteractionRecieverPlace::TOOTH || tooth == nullptr) co_return;
    CleanTool* tool = cleanTool_.Get();
    if (tool != nullptr) tool->InteractionBegin();
    float elapsed = 0.0f;
    // Time is added before progress is shown. With cleanTime_ 1 and frames of 0.4 s the tool gets
    // 0.4, 0.8 and 1.2, so the last value can pass 1. A cleanTime_ of zero skips the loop, and
    // with it the division.
    while (elapsed < cleanTime_) {
        elapsed += GetWorld().GetTime().deltaTime;
        if (IInteractionReciever* dirt = tooth->DirtContainer()) dirt->SetProgress(elapsed);
        if (tool != nullptr) tool->SetProgress(elapsed / cleanTime_);
        co_await Engine::NextFrame{};
    }
    tool = cleanTool_.Get();
    if (tool != nullptr) tool->ToggleProgressBar(false);
    tooth->SetToothDirty(false, {});
    // A cleaned tooth can be held again, but CheckProgress compares only sizes, so a duplicate
    // entry would end the step with a tooth still dirty.
    if (std::find(cleanedTooths_.begin(), cleanedTooths_.end(), place) == cleanedTooths_.end()) cleanedTooths_.push_back(place);
    if (tool != nullptr) tool->InteractionEnd(false, true, false, {});
    // CheckProgress may run StepEnd, which calls StopClean from within this very routine; the flag
    // turns that stop into a no-op and the routine runs out by itself.
    finishing_ = true;
    CheckProgress();
    finishing_ = false;
}

void CleanStepView::OnToolExit(IInteractionReciever*) {
    if (!cleanCoroutine_.Valid()) return;
    CleanTool* tool = cleanTool_.Get();
    if (tool != nullptr) tool->InteractionEnd(false, false, false, {});
    StopClean();
    if (tool != nullptr) tool->ToggleProgressBar(false);
}

void CleanStepView::CheckProgress() {
    if (!running_) return;
    IMouthView* mouth = context_ ? context_->MouthView() : nullptr;
    const std::size_t teeth = mouth != nullptr ? mouth->Tooths().size() : 0;
    // With four teeth, three entries keep the step going and the fourth ends it. No mouth or no
    // teeth gives 0 >= 0, which also ends it.
    if (cleanedTooths_.size() >= teeth) StepEnd();
}

void CleanStepView::StepEnd() {
    // Cleared first, so a CheckProgress call made while the end is being dispatched cannot end the
    // step again.
    running_ = false;
    StopClean();
    ListenToTeeth(false);
    DispatchStepEnd();
    // Dropped only after the dispatch; a subscriber has to add itself again to hear the end of
    // another run.
    onStepEnd_.RemoveAllListeners();
}

void CleanStepView::OnViewDestroy() {
    if (CleanTool* tool = cleanTool_.Get(); tool != nullptr && listensToTool_) {
        tool->OnSelected().RemoveListener(this, &CleanStepView::OnToolSelected);
        tool->OnDeselected().RemoveListener(this, &CleanStepView::OnToolDeselected);
    }
}

}  // namespace QuenbyKids::Molari::UI::Views
