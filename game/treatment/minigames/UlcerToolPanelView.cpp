/*
 * Ties the laser, its slot, the ulcers' rings and the help hint together. Init connects the laser
 * and the slot to this panel; after that the laser's selected and deselected signals drive the
 * rings and the hint. The hint is a delayed routine that runs while the panel is enabled and no
 * pick-up has stopped it, and HideHelp is the one place that cancels it.
 */
#include "game/treatment/minigames/UlcerToolPanelView.h"

#include "engine/base/Log.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/treatment/minigames/UlcerToolView.h"
#include "game/treatment/minigames/UlcerView.h"
#include "game/treatment/scene/places/HighlightView.h"
#include "game/treatment/scene/receivers/ProgresssImage.h"
#include "game/treatment/tools/ToolContainerView.h"

namespace QuenbyKids::Molari::UI::Views {

void UlcerToolPanelView::Describe(Engine::FieldVisitor& v) {
    v.Field("m_Help", help_).Field("_laserTool", laserTool_).Field("_toolContainer", toolContainer_);
}

void UlcerToolPanelView::Init(const std::vector<UlcerView*>& ulcers) {
    // Keeps the address, not a copy: the caller's vector must outlive its use here, and ulcers
    // taken out of it are left alone by the next toggle.
    ulcers_ = &ulcers;
    UlcerToolView* laser = LaserTool();
    ToolContainerView* container = Container();
    if (laser == nullptr || container == nullptr) {
        Engine::Log::Error("UlcerToolPanelView: no laser or no slot");
        return;
    }
    // The laser comes first, because the slot is then set up with its icon and the laser itself.
    laser->Init();
    container->Init(laser->SmallImage(), *laser);
    // Signals keep a listener once: a second start adds nothing.
    container->OnBeginDragSignal().AddListener(this, &UlcerToolPanelView::OnBeginDrag);
    laser->OnSelected().AddListener(this, &UlcerToolPanelView::OnSelected);
    laser->OnDeselected().AddListener(this, &UlcerToolPanelView::OnDeselected);
    laser->InitHandler();
}

void UlcerToolPanelView::OnEnable() { StartHelp(); }

void UlcerToolPanelView::OnDisable() { HideHelp(); }

void UlcerToolPanelView::StartHelp() {
    // Cancels a wait already running, so the delay counts from the latest call and two routines
    // never compete for the hint.
    HideHelp();
    // OnDeselected also comes here, possibly with the panel hidden; then no routine starts, and
    // OnEnable starts one when the panel shows.
    if (GetGameObject().ActiveInHierarchy()) helpRoutine_ = StartRoutine(HelpRoutine());
}

void UlcerToolPanelView::HideHelp() {
    // Stopping the routine matters as much as hiding the object: a wait left running would show
    // the hint later, with the laser in hand.
    if (helpRoutine_.Valid()) StopRoutine(helpRoutine_);
    helpRoutine_ = {};
    if (Engine::GameObject* help = help_.Get()) help->SetActive(false);
}

Engine::Routine UlcerToolPanelView::HelpRoutine() {
    co_await Engine::WaitSeconds{HELP_DELAY};
    if (Engine::GameObject* help = help_.Get()) help->SetActive(true);
}

void UlcerToolPanelView::OnBeginDrag(IToolContainer* container, const Engine::PointerEventData& event) {
    if (container != nullptr) container->BeginDragContainer(event);
}

void UlcerToolPanelView::ToggleHighlights(bool show) {
    if (ulcers_ == nullptr) return;
    // Null entries and ulcers without a ring are skipped.
    for (UlcerView* ulcer : *ulcers_)
        if (HighlightView* highlight = ulcer != nullptr ? ulcer->Highlight() : nullptr) highlight->Toggle(show);
}

void UlcerToolPanelView::OnSelected(ToolView*) {
    isToolSelected_ = true;
    ToggleHighlights(true);
    HideHelp();
}

void UlcerToolPanelView::OnDeselected(ToolView*) {
    isToolSelected_ = false;
    ToggleHighlights(false);
    StartHelp();
    ProgresssImage::SetActive(false);
}

void UlcerToolPanelView::OnViewDestroy() {
    // The slot and the laser are looked up separately, so if one is already gone the other still
    // drops its listeners.
    if (ToolContainerView* container = Container()) container->OnBeginDragSignal().RemoveListener(this, &UlcerToolPanelView::OnBeginDrag);
    if (UlcerToolView* laser = LaserTool()) {
        laser->OnSelected().RemoveListener(this, &UlcerToolPanelView::OnSelected);
        laser->OnDeselected().RemoveListener(this, &UlcerToolPanelView::OnDeselected);
    }
}

}  // namespace QuenbyKids::Molari::UI::Views
