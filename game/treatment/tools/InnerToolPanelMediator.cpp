/*
 * Links the inner window's panel to the treatment context. Registration fills the panel from the
 * patient's window tool and subscribes in both directions: the panel's selections set the
 * context's tool, and the context's own selection signal comes back to SetLastUsedTool. Without a
 * window tool or a context no listener is added.
 */
#include "game/treatment/tools/InnerToolPanelMediator.h"

#include "engine/core/GameObject.h"
#include "engine/inject/Injector.h"
#include "engine/ui/Image.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IInnerWindowToolConfigModel.h"
#include "game/state/IPatientModel.h"
#include "game/state/ISaveManager.h"
#include "game/state/IWindowToolConfigModel.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/tools/ToolView.h"

namespace QuenbyKids::Molari::UI {

void InnerToolPanelMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(mainContext_);
    in.Get(gameContext_);
    in.Get(saveManager_);
}

void InnerToolPanelMediator::OnRegister() {
    const Core::PatientModelPtr patient = mainContext_ ? mainContext_->CurrentPatient : nullptr;
    const Core::Config::IWindowToolConfigModel* window = nullptr;
    if (patient)
        for (const auto& tool : patient->Tools()) {
            if (tool && tool->IsWindowTool()) {
                window = dynamic_cast<const Core::Config::IWindowToolConfigModel*>(tool.get());
                // Only the first window tool in the patient's list counts; later ones are ignored.
                break;
            }
        }
    if (window == nullptr || !gameContext_) {
        // Nothing to pick up here, and no pick-up would ever hide the hint.
        if (Engine::Image* hint = View().SwipeToolHelper()) hint->GetGameObject().SetActive(false);
        return;
    }
    const auto innerTools = window->InnerTools();
    for (const auto& inner : innerTools) {
        if (!inner) continue;
        // InitHandler comes before InteractionHandler is read, and both before the panel receives
        // the same configurations. A configuration may still have no handler, hence the check.
        inner->InitHandler(*gameContext_);
        if (const auto handler = inner->InteractionHandler()) handler->Init();
    }
    View().Init(innerTools, saveManager_);
    View().OnSelected.AddListener(this, &InnerToolPanelMediator::OnToolSelected);
    View().OnDeselected.AddListener(this, &InnerToolPanelMediator::OnToolDeselected);
    gameContext_->OnToolSelected().AddListener(this, &InnerToolPanelMediator::SetLastUsedTool);
}

void InnerToolPanelMediator::OnRemove() {
    View().OnSelected.RemoveListener(this, &InnerToolPanelMediator::OnToolSelected);
    View().OnDeselected.RemoveListener(this, &InnerToolPanelMediator::OnToolDeselected);
    if (gameContext_) gameContext_->OnToolSelected().RemoveListener(this, &InnerToolPanelMediator::SetLastUsedTool);
}

// The context is used unchecked here because this listener is added only after registration has
// found one.
void InnerToolPanelMediator::OnToolSelected(Views::ToolView* tool) { gameContext_->SetCurrectToolView(tool); }

void InnerToolPanelMediator::OnToolDeselected(Views::ToolView* /*tool*/) { gameContext_->SetCurrectToolView(nullptr); }

void InnerToolPanelMediator::SetLastUsedTool(Views::IToolView* tool) {
    // A null tool keeps the previous record, so LastTool still names the last tool after it is let
    // go.
    if (tool == nullptr) return;
    lastTool_ = tool;
    auto* component = dynamic_cast<Engine::Component*>(tool);
    // The raw interface pointer cannot tell whether its object still exists, so a Ref to the same
    // component is kept beside it and LastTool tests that first. A tool that is no component
    // leaves the Ref empty, and LastTool then returns null.
    lastToolComponent_ = component != nullptr ? component->SelfRef() : Engine::Ref<Engine::Component>{};
    if (gameContext_->CureCoroutine().Valid()) View().StopRoutine(gameContext_->CureCoroutine());
    if (Engine::Image* hint = View().SwipeToolHelper()) hint->GetGameObject().SetActive(false);
}

}  // namespace QuenbyKids::Molari::UI
