/*
 * Listens to the panel view, the treatment context and the cured signal, and decides what the
 * panel does next. The context's current tool acts as the lock: it is set on selection, cleared on
 * deselection and checked before a drag is accepted. Cured diseases gather in a list until a slot
 * reports its tool gone, and a delayed pass then works the list off.
 */
#include "game/treatment/tools/ToolPanelMediator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/inject/Injector.h"
#include "engine/routines/RoutineRunner.h"
#include "game/shell/GameSignals.h"
#include "game/shell/MainGameContext.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/tools/IToolContainer.h"
#include "game/treatment/tools/ToolView.h"

namespace QuenbyKids::Molari::UI {

void ToolPanelMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(mainContext_);
    in.Get(gameContext_);
    in.Get(diseaseCuredSignal_);
}

void ToolPanelMediator::OnRegister() {
    auto& view = View();
    view.OnBeginDragContainer().AddListener(this, &ToolPanelMediator::OnBeginDragContainer);
    view.OnSelected().AddListener(this, &ToolPanelMediator::OnSelected);
    view.OnDeselected().AddListener(this, &ToolPanelMediator::OnDeselected);
    view.OnToolInactivated().AddListener(this, &ToolPanelMediator::OnToolInactivated);
    if (gameContext_) gameContext_->OnToolSelected().AddListener(this, &ToolPanelMediator::OnToolSelected);
    if (diseaseCuredSignal_) diseaseCuredSignal_->AddListener(this, &ToolPanelMediator::OnDiseaseCured);
}

// Mirrors OnRegister: a listener added there needs its removal here.
void ToolPanelMediator::OnRemove() {
    auto& view = View();
    view.OnBeginDragContainer().RemoveListener(this, &ToolPanelMediator::OnBeginDragContainer);
    view.OnSelected().RemoveListener(this, &ToolPanelMediator::OnSelected);
    view.OnDeselected().RemoveListener(this, &ToolPanelMediator::OnDeselected);
    view.OnToolInactivated().RemoveListener(this, &ToolPanelMediator::OnToolInactivated);
    if (gameContext_) gameContext_->OnToolSelected().RemoveListener(this, &ToolPanelMediator::OnToolSelected);
    if (diseaseCuredSignal_) diseaseCuredSignal_->RemoveListener(this, &ToolPanelMediator::OnDiseaseCured);
}

// A second finger cannot take a second tool.
void ToolPanelMediator::OnBeginDragContainer(IToolContainer* slot, const Engine::PointerEventData& event) {
    // A refused drag returns without touching the slot, so its picture stays up and its tool stays
    // hidden.
    if (slot == nullptr || !gameContext_ || gameContext_->CurrentToolView() != nullptr) return;
    slot->BeginDragContainer(event);
}

void ToolPanelMediator::OnSelected(Views::ToolView* tool) {
    if (!gameContext_) return;
    gameContext_->SetCurrectToolView(tool);
    // Drawn above the other slots while in hand.
    if (tool != nullptr)
        if (Engine::GameObject* anchor = View().ActiveToolAnchor()) tool->GetGameObject().SetParent(anchor, true);
}

void ToolPanelMediator::OnDeselected(Views::ToolView*) {
    if (gameContext_) gameContext_->SetCurrectToolView(nullptr);
}

void ToolPanelMediator::OnToolSelected(Views::IToolView* tool) {
    // A null selection leaves lastTool_ on the last real tool and does not stop the cure.
    if (tool == nullptr) return;
    lastTool_ = tool;
    if (gameContext_ && gameContext_->CureCoroutine().Valid()) GetWorld().Routines().Stop(gameContext_->CureCoroutine());
}

void ToolPanelMediator::OnDiseaseCured(Core::DiseaseConfigPtr disease) {
    if (!disease) return;
    // A disease already waiting is not queued twice: A, B, A leaves A, B.
    if (std::find(awaitToEnableDiseasesList_.begin(), awaitToEnableDiseasesList_.end(), disease) != awaitToEnableDiseasesList_.end())
        return;
    awaitToEnableDiseasesList_.push_back(std::move(disease));
}

void ToolPanelMediator::OnToolInactivated() { StartRoutine(EnableRoutine()); }

Engine::Routine ToolPanelMediator::EnableRoutine() {
    co_await Engine::WaitSeconds{ENABLE_DELAY};
    bool enabled = false;
    // The list is read after the wait, so diseases cured during the delay count too. Each gets its
    // try even after one has succeeded; an empty list counts as nothing enabled and leads to
    // SetNextItem.
    for (const auto& disease : awaitToEnableDiseasesList_)
        if (View().EnableToolForDisease(disease)) enabled = true;
    if (!enabled) View().SetNextItem();
    // Cleared whatever the outcome, so a disease that enabled nothing is not tried again unless it
    // is reported anew.
    awaitToEnableDiseasesList_.clear();
}

}  // namespace QuenbyKids::Molari::UI
