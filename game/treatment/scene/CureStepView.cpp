/*
 * Decides when the cure step is over. Setup prepares the tools and raises isPatientLoaded_; the
 * routine begun by StepStart waits for that flag, so the two may come in either order. It then
 * calls CheckProgress, as tool events do, and each call restarts ProgressRoutine, so only a check
 * left undisturbed through both delays reaches StepEnd. StepEnd announces the counted cure, while
 * FinishStep, called by the mediator, announces the end of the step.
 */
#include "game/treatment/scene/CureStepView.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/state/IInnerWindowToolConfigModel.h"
#include "game/state/IInteractionsHandler.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToolConfigModel.h"
#include "game/state/InteractPlaceState.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/tools/MainToolView.h"
#include "game/treatment/tools/ToolPanelView.h"

namespace QuenbyKids::Molari::UI::Views {

void CureStepView::Describe(Engine::FieldVisitor& v) {
    v.Field("_toolPanelView", toolPanelView_).Field("_activeToolAnchor", activeToolAnchor_);
}

IMouthView* CureStepView::MouthView() const { return context_ != nullptr ? context_->MouthView() : nullptr; }

void CureStepView::Setup(const Core::Models::IPatientModel& patient, GameUIContext* context) {
    context_ = context;
    for (const auto& config : patient.Tools()) {
        // Inner window tools get no handler set up here, yet the panel below still receives the
        // patient's full tool list.
        if (!config || dynamic_cast<const Core::Config::IInnerWindowToolConfigModel*>(config.get()) != nullptr) continue;
        if (context != nullptr) config->InitHandler(*context);
        if (const auto handler = config->InteractionHandler()) handler->Init();
    }
    // Done before the panel's Init, while the panel still lists the tools that were listened to.
    // It also keeps a second Setup from hearing the same tool twice.
    Unlisten();
    if (ToolPanelView* panel = ToolPanel()) {
        panel->Init(patient.Tools(), saveManager_, activeToolAnchor_.Get(), context);
        for (MainToolView* tool : panel->Tools()) {
            if (tool == nullptr) continue;
            tool->OnSetInactive().AddListener(this, &CureStepView::OnToolInactive);
            tool->OnCured().AddListener(this, &CureStepView::CheckProgress);
        }
    }
    // Raised even without a panel, since LoadRoutine would otherwise poll forever.
    isPatientLoaded_ = true;
}

void CureStepView::Unlisten() {
    ToolPanelView* panel = ToolPanel();
    if (panel == nullptr) return;
    for (MainToolView* tool : panel->Tools()) {
        if (tool == nullptr) continue;
        tool->OnSetInactive().RemoveListener(this, &CureStepView::OnToolInactive);
        tool->OnCured().RemoveListener(this, &CureStepView::CheckProgress);
    }
}

void CureStepView::OnViewDestroy() { Unlisten(); }

void CureStepView::StepStart() {
    // Each showing may count one cure. A load routine still waiting from an earlier showing is
    // stopped, so two do not run side by side.
    isEnded_ = false;
    if (loadRoutine_.Valid()) StopRoutine(loadRoutine_);
    loadRoutine_ = StartRoutine(LoadRoutine());
}

Engine::Routine CureStepView::LoadRoutine() {
    while (!isPatientLoaded_) co_await Engine::NextFrame{};
    if (IMouthView* mouth = MouthView()) mouth->Toggle(true);
    // Tool events re-arm the check; a panel without a main tool sends none, so the step looks once itself.
    CheckProgress();
}

void CureStepView::CheckProgress() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    // Restarting begins both delays again: with events at 0 s and 1.5 s, the end comes at about
    // 3.6 s (1.5 + 0.1 + 2.0), not at 2.1 s.
    if (progressRoutine_.Valid()) StopRoutine(progressRoutine_);
    progressRoutine_ = StartRoutine(ProgressRoutine());
    if (context_ != nullptr) context_->CheckAllTools();
}

Engine::Routine CureStepView::ProgressRoutine() {
    co_await Engine::WaitSeconds{CHECK_DELAY};
    // The early exits from here on do not retry by themselves; another CheckProgress call has to
    // start a new check.
    if (context_ != nullptr && context_->IsMinigameRunning()) co_return;
    if (ToolPanelView* panel = ToolPanel()) {
        const auto tools = panel->Tools();
        if (std::any_of(tools.begin(), tools.end(), [](MainToolView* tool) { return tool != nullptr && tool->IsActive(); }))
            co_return;
    }
    // A pulled tooth waits for the finger to put the new one in: the check runs again when that place is done.
    if (IMouthView* mouth = MouthView()) {
        for (IInteractionRecieverPlace* place : mouth->DiseasePlaces()) {
            if (place == nullptr || place->State() != InteractPlaceState::REPLACING) continue;
            // Waiting on the first such place is enough: the check it triggers finds the next one
            // still being replaced.
            place->OnEndInteraction().AddOnce(this, &CureStepView::CheckProgress);
            co_return;
        }
    }
    // Nothing is tested again after this wait. A change in between counts only by calling
    // CheckProgress, which stops this routine.
    co_await Engine::WaitSeconds{STEP_END_DELAY};
    StepEnd();
}

void CureStepView::StepEnd() {
    // Q during the wait, or a late check, must not count the visit's cure twice.
    if (isEnded_) return;
    isEnded_ = true;
    // The cure is counted and saved before the signal goes out. Without a save manager the count
    // is skipped, but the step still ends.
    if (saveManager_) {
        if (auto save = saveManager_->SaveData()) save->IncreaseTotalCures();
        saveManager_->Save();
    }
    onHealStepEndSignal_.Dispatch();
}

void CureStepView::Update() {
    if (GetWorld().GetInput().GetKeyDown(Engine::Key::Q)) StepEnd();
}

}  // namespace QuenbyKids::Molari::UI::Views
