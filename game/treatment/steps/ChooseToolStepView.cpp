/*
 * StepStart groups the patient's tools and shows the first group. A pick-up on the panel is
 * remembered by StartDragTool, the drop area asks for it through CurrentTool and signals
 * ChooseTool, and that records the choice and calls CheckProgress, which shows the next group or
 * ends the step. groupedTools_ works as a queue whose front is on show, and running_ shuts out
 * choices before the start and after the end.
 */
#include "game/treatment/steps/ChooseToolStepView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/inject/Injector.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IToolConfigModel.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/scene/mouth/IMouthView.h"
#include "game/treatment/steps/ChooseToolContainer.h"
#include "game/treatment/steps/ChooseToolPanel.h"
#include "game/treatment/tools/IMainToolView.h"

namespace QuenbyKids::Molari::UI::Views {

void ChooseToolStepView::Describe(Engine::FieldVisitor& v) {
    v.Field("_chooseToolPanel", chooseToolPanel_).Field("_chooseToolContainer", chooseToolContainer_);
}

void ChooseToolStepView::Inject(Engine::Inject::Injector& in) {
    BaseStepView::Inject(in);
    in.Get(mainContext_);
    in.Get(context_);
}

IMouthView* ChooseToolStepView::MouthView() const { return context_ ? context_->MouthView() : nullptr; }

// currentTool_ is a plain pointer that cannot tell when its tool is destroyed; the component
// reference to the same object can, so it is checked first.
IMainToolView* ChooseToolStepView::CurrentTool() const { return currentToolComponent_ ? currentTool_ : nullptr; }

// Clears everything from an earlier run first, so the view can be started again.
void ChooseToolStepView::StepStart() {
    groupedTools_.clear();
    selectedTools_.clear();
    currentToolComponent_ = {};
    currentTool_ = nullptr;
    running_ = true;
    if (IMouthView* mouth = MouthView()) mouth->Toggle(false);
    if (ChooseToolContainer* container = chooseToolContainer_.Get()) container->Init(*this);

    const Core::PatientModelPtr patient = mainContext_ ? mainContext_->CurrentPatient : nullptr;
    if (patient) {
        for (const auto& tool : patient->Tools()) {
            if (!tool) continue;
            // A tool joins a group for each stage it cures. If A cures S1 and S2 and B cures S2,
            // the groups are S1: A and S2: A, B, and A can be chosen twice.
            for (const auto& stage : tool->DiseasesToCure()) {
                if (!stage) continue;
                auto group = std::find_if(groupedTools_.begin(), groupedTools_.end(),
                                          [&stage](const ToolGroup& entry) { return entry.first == stage; });
                if (group == groupedTools_.end()) {
                    groupedTools_.emplace_back(stage, std::vector<Core::Models::ToolConfigPtr>{});
                    // Taken again because emplace_back may move the storage and leave the old
                    // iterator invalid.
                    group = groupedTools_.end() - 1;
                }
                group->second.push_back(tool);
            }
        }
    } else {
        Engine::Log::Error("ChooseToolStepView: no current patient to choose tools for");
    }
    // Nothing to choose: the step is over before it began, and the patient keeps its tools.
    if (groupedTools_.empty()) {
        Engine::Log::Warning("ChooseToolStepView: the patient's tools cure nothing; the step ends at once");
        // StepEnd is bypassed because it would replace the patient's tools with the empty
        // selection.
        running_ = false;
        DispatchStepEnd();
        return;
    }
    if (ChooseToolPanel* panel = chooseToolPanel_.Get()) panel->SetTools(groupedTools_.front().second, saveManager_);
    Listen(true);
}

void ChooseToolStepView::Listen(bool listen) {
    ChooseToolPanel* panel = chooseToolPanel_.Get();
    ChooseToolContainer* container = chooseToolContainer_.Get();
    if (listen) {
        if (panel != nullptr) panel->OnSelected().AddListener(this, &ChooseToolStepView::StartDragTool);
        if (container != nullptr) container->OnDropTool().AddListener(this, &ChooseToolStepView::ChooseTool);
    } else {
        if (panel != nullptr) panel->OnSelected().RemoveListener(this, &ChooseToolStepView::StartDragTool);
        if (container != nullptr) container->OnDropTool().RemoveListener(this, &ChooseToolStepView::ChooseTool);
    }
}

void ChooseToolStepView::StartDragTool(IToolView* toolView) {
    // Both casts start from the same object and give null for a null one; unless both succeed, the
    // reference stays empty and CurrentTool answers null.
    currentTool_ = dynamic_cast<IMainToolView*>(toolView);
    auto* component = dynamic_cast<Engine::Component*>(toolView);
    currentToolComponent_ = component != nullptr && currentTool_ != nullptr ? component->SelfRef() : Engine::Ref<Engine::Component>{};
}

void ChooseToolStepView::ChooseTool(IMainToolView* tool) {
    if (!running_ || tool == nullptr) return;
    // The record itself, shared, as the patient holds it.
    const Core::PatientModelPtr patient = mainContext_ ? mainContext_->CurrentPatient : nullptr;
    Core::Models::ToolConfigPtr config;
    if (patient) {
        // Matched by address, not by name or content, so an equal copy of a configuration would be
        // refused.
        for (const auto& own : patient->Tools())
            if (own.get() == &tool->Config()) {
                config = own;
                break;
            }
    }
    if (!config) {
        Engine::Log::Error("ChooseToolStepView: the dropped tool is not one of the patient's");
        return;
    }
    selectedTools_.push_back(std::move(config));
    CheckProgress();
}

// Drops the front group without checking that a tool was chosen for it, so it must run once per
// choice; an extra call skips a stage.
void ChooseToolStepView::CheckProgress() {
    if (!running_) return;
    if (!groupedTools_.empty()) groupedTools_.erase(groupedTools_.begin());
    if (groupedTools_.empty()) {
        StepEnd();
        return;
    }
    if (ChooseToolPanel* panel = chooseToolPanel_.Get()) {
        panel->UnsetTools();
        panel->SetTools(groupedTools_.front().second, saveManager_);
    }
}

void ChooseToolStepView::StepEnd() {
    // A second call does nothing, so the end is signalled once per run.
    if (!running_) return;
    running_ = false;
    // Handed over before the end is signalled, so whoever hears it already finds the chosen tools
    // on the patient.
    if (mainContext_ && mainContext_->CurrentPatient) mainContext_->CurrentPatient->SetTools(selectedTools_);
    // Both, or a later drop would reach a step that is over.
    Listen(false);
    DispatchStepEnd();
}

// Covers a view destroyed in mid-step, when StepEnd has not yet taken the listeners off.
void ChooseToolStepView::OnViewDestroy() {
    Listen(false);
    BaseStepView::OnViewDestroy();
}

}  // namespace QuenbyKids::Molari::UI::Views
