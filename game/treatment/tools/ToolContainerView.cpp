/*
 * Moves one slot between its modes, pairing the picture's alpha with whether the tool is shown. A
 * drag on the picture is at first only announced; BeginDragContainer, called in answer, reveals
 * the tool and hands it the drag, and the tool's end-drag signal brings the picture back. The
 * tool's retirement signal starts a timed sequence that ends in REMOVED. The fades share one
 * routine handle, so a new fade replaces the running one.
 */
#include "game/treatment/tools/ToolContainerView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/treatment/tools/ToolView.h"

namespace QuenbyKids::Molari::UI {

void ToolContainerView::Describe(Engine::FieldVisitor& v) { v.Field("_panelImage", panelImage_).Field("_fadeTime", fadeTime_); }

// The raw pointer is handed out only while the reference beside it is set, so callers go through
// here and handle null.
Views::ToolView* ToolContainerView::Tool() const { return toolComponent_ ? tool_ : nullptr; }

Views::IToolView* ToolContainerView::ToolView() const { return Tool(); }

void ToolContainerView::Init(std::shared_ptr<const Engine::Sprite> toolSprite, Views::ToolView& tool) {
    // Drops the listeners on the previous tool first; otherwise a second Init would leave the slot
    // reacting to both.
    ForgetTool();
    tool_ = &tool;
    toolComponent_ = tool.SelfRef();
    tool.GetGameObject().SetParent(&GetGameObject(), false);
    tool.Toggle(false);
    if (Engine::Image* image = PanelImage()) {
        image->SetSprite(std::move(toolSprite));
        image->SetPreserveAspect(true);
    }
    tool.OnSetInactive().AddListener(this, &ToolContainerView::OnSetInactive);
    tool.OnEndDragSignal().AddListener(this, &ToolContainerView::OnToolEndDrag);
}

void ToolContainerView::ForgetTool() {
    if (Views::ToolView* tool = Tool()) {
        tool->OnSetInactive().RemoveListener(this, &ToolContainerView::OnSetInactive);
        tool->OnEndDragSignal().RemoveListener(this, &ToolContainerView::OnToolEndDrag);
    }
    tool_ = nullptr;
    toolComponent_ = {};
}

void ToolContainerView::OnDestroy() { ForgetTool(); }

void ToolContainerView::HideTool() {
    if (Views::ToolView* tool = Tool()) tool->Toggle(false);
}

void ToolContainerView::SetPictureTakesPointer(bool on) {
    if (Engine::Image* image = PanelImage()) image->SetRaycastTarget(on);
}

void ToolContainerView::SwitchToMode(ToolContainerState state) {
    const ToolContainerState old = currentState_;
    switch (state) {
        case ToolContainerState::REMOVED:
            HideTool();
            SetPictureTakesPointer(false);
            // Coming from SHOW_ACTION the picture is faded out or on its way, and RemovalRoutine
            // would wait for an alpha of 0.9 that does not come. So the fade is cut and the alpha
            // set to 0, as it is for an inactive slot.
            if (GetGameObject().ActiveInHierarchy() && old != ToolContainerState::SHOW_ACTION) {
                StartRoutine(RemovalRoutine());
            } else if (Engine::Image* image = PanelImage()) {
                if (fadePanelImageCoroutine_.Valid()) StopRoutine(fadePanelImageCoroutine_);
                image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
            }
            break;
        case ToolContainerState::AWAIT_TO_REMOVE:
        case ToolContainerState::SHOW_ON_PANEL:
            // Activated before FadeImage, which on an inactive slot would skip the fade.
            // AWAIT_TO_REMOVE looks the same but takes no pointer, so a retiring tool cannot be
            // picked up again.
            GetGameObject().SetActive(true);
            FadeImage(true);
            HideTool();
            SetPictureTakesPointer(state == ToolContainerState::SHOW_ON_PANEL);
            break;
        case ToolContainerState::SHOW_ACTION:
            FadeImage(false);
            if (Views::ToolView* tool = Tool()) tool->Toggle(true);
            break;
    }
    currentState_ = state;
}

void ToolContainerView::FadeImage(bool show, std::function<void()> callback) {
    // A stopped fade never reaches its callback, so replacing a removal's fade-out also cancels
    // the deactivation it would have ended in.
    if (fadePanelImageCoroutine_.Valid()) StopRoutine(fadePanelImageCoroutine_);
    fadePanelImageCoroutine_ = {};
    if (!GetGameObject().ActiveInHierarchy()) {
        // An inactive slot runs no routine: the picture takes its end look at once.
        if (Engine::Image* image = PanelImage()) image->SetColor({1.0f, 1.0f, 1.0f, show ? 1.0f : 0.0f});
        if (callback) callback();
        return;
    }
    fadePanelImageCoroutine_ = StartRoutine(FadeRoutine(show, std::move(callback)));
}

Engine::Routine ToolContainerView::FadeRoutine(bool show, std::function<void()> callback) {
    const float from = show ? 0.0f : 1.0f;
    const float to = show ? 1.0f : 0.0f;
    float elapsed = 0.0f;
    // With 0.25 s and frames of 0.1 s, t goes 0.4, 0.8, then 1.2 capped to 1. A fade time of 0
    // skips the loop, and with it the division; the end alpha is then set below.
    while (elapsed < fadeTime_) {
        elapsed += GetWorld().GetTime().deltaTime;
        const float t = std::min(elapsed / fadeTime_, 1.0f);
        if (Engine::Image* image = PanelImage()) image->SetColor({1.0f, 1.0f, 1.0f, from + (to - from) * t});
        co_await Engine::NextFrame{};
    }
    if (Engine::Image* image = PanelImage()) image->SetColor({1.0f, 1.0f, 1.0f, to});
    if (callback) callback();
}

// Lets a running fade-in get nearly complete, because the fade-out starts from alpha 1 and would
// otherwise jump. The slot is switched off only once the picture is gone.
Engine::Routine ToolContainerView::RemovalRoutine() {
    while (PanelImage() != nullptr && PanelImage()->GetColor().a < 0.9f) co_await Engine::NextFrame{};
    FadeImage(false, [this] { GetGameObject().SetActive(false); });
}

Engine::Routine ToolContainerView::DeactivationRoutine() {
    Engine::Log::Info("DEACTIVATION COROUTINE");
    SwitchToMode(ToolContainerState::AWAIT_TO_REMOVE);
    const Engine::Vec3 at = GetTransform().Position();
    needParticle_.Dispatch({at.x, at.y});
    // The default 0.25 s fade-in is over well before this wait ends. REMOVED then only starts the
    // fade-out, so toolInactivated_ goes out before the slot has finished fading.
    co_await Engine::WaitSeconds{AWAIT_BEFORE_INACTIVE};
    SwitchToMode(ToolContainerState::REMOVED);
    toolInactivated_.Dispatch();
}

void ToolContainerView::OnSetInactive(Views::ToolView* tool, bool /*hasSecondTool*/) {
    if (tool != nullptr) tool->GetGameObject().SetParent(&GetGameObject(), true);
    // A slot never shown (a second tool whose stage never came) has nothing to take away.
    if (!GetGameObject().ActiveInHierarchy()) {
        SwitchToMode(ToolContainerState::REMOVED);
        return;
    }
    StartRoutine(DeactivationRoutine());
}

void ToolContainerView::OnToolEndDrag(Views::ToolView* tool) {
    if (tool != nullptr) tool->GetGameObject().SetParent(&GetGameObject(), true);
    // Only a tool in hand returns to the panel; a slot already awaiting removal keeps its mode.
    if (currentState_ == ToolContainerState::SHOW_ACTION) SwitchToMode(ToolContainerState::SHOW_ON_PANEL);
}

void ToolContainerView::BeginDragContainer(const Engine::PointerEventData& event) {
    // The mode comes first, so the tool is toggled on before it receives the drag.
    SwitchToMode(ToolContainerState::SHOW_ACTION);
    if (Views::ToolView* tool = Tool()) tool->OnBeginDrag(event);
}

void ToolContainerView::OnBeginDrag(const Engine::PointerEventData& event) { onBeginDrag_.Dispatch(this, event); }

void ToolContainerView::OnDrag(const Engine::PointerEventData& event) {
    if (Views::ToolView* tool = Tool()) tool->OnDrag(event);
}

// Only the drag this slot started ends here: a refused pick-up must not let go of the tool in hand.
void ToolContainerView::OnEndDrag(const Engine::PointerEventData& event) {
    Views::ToolView* tool = Tool();
    // A snapped tool is left alone as well, so lifting the finger does not end its drag here.
    if (tool != nullptr && tool->IsDragged() && !tool->IsSnapped()) tool->OnEndDrag(event);
}

}  // namespace QuenbyKids::Molari::UI
