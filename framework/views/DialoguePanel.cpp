/*
 * Runs a dialog through three linked states: the wanted visibility, the scale of the panel body,
 * and the entry among the ordered views. ShowPannel records the first, then changes the others at
 * once or through a scale routine. Opening links the view and switches its objects on before
 * growing; closing shrinks first and does both in reverse on completion. Blocker clicks and
 * overlap notices come back in through ShowPannel or ActivatePanelObjects.
 */
#include "framework/views/DialoguePanel.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"
#include "framework/services/DoSmoothInstruction.h"
#include "framework/services/PointerClickHandler.h"
#include "framework/views/OrderedViewsManager.h"

namespace Brenk {

void DialoguePanel::Describe(Engine::FieldVisitor& v) {
    v.Field("pannel", pannel)
        .Field("blocker", blocker)
        .Field("anim_duration", anim_duration)
        .Field("contains_external_links", contains_external_links)
        .Field("disable_on_overlap_view", disable_on_overlap_view)
        .Field("order_of_view", order_of_view);
}

void DialoguePanel::ShowPannel(bool param, bool use_tween) {
    pannelVisible = param;
    const Engine::Time& time = GetWorld().GetTime();
    // One frame is added to the animation time: at time 10 with 0.2 s and a 0.016 s frame, clicks
    // count only after 10.216.
    timeAllowBlocker = time.unscaledTime + anim_duration + time.unscaledDeltaTime;
    if (IsDestroyed()) return;
    // The running animation must end before another starts: a closing one left alive would finish
    // with DeactivateView and hide a panel that was just reopened.
    if (showRoutine.Valid()) StopRoutine(showRoutine);
    showRoutine = {};
    if (!use_tween) {
        NoTweenAction(param);
    } else if (param) {
        CreateLink();
        ActivatePanelObjects(true);
        TweenAnimation(true, Action());
    } else {
        // The objects stay on until the panel has shrunk.
        TweenAnimation(false, Action::Bind<&DialoguePanel::DeactivateView>(*this));
    }
}

void DialoguePanel::NoTweenAction(bool show) {
    SetScale(show ? 1.0f : 0.0f);
    if (show) {
        CreateLink();
        ActivatePanelObjects(true);
    } else {
        DestroyLink();
        ActivatePanelObjects(false);
    }
}

void DialoguePanel::TweenAnimation(bool show, Action complete) {
    // No routine is started for a destroyed or inactive dialog, but the completion still runs, so
    // that a hide ends with the link removed and the objects off.
    if (IsDestroyed() || !GetGameObject().ActiveInHierarchy()) {
        if (complete) complete();
        return;
    }
    // Starts from the present scale, so reopening a panel that has shrunk to 0.5 grows on from 0.5
    // instead of jumping.
    DoSmoothInstruction grow(Scale(), show ? 1.0f : 0.0f, anim_duration,
                             Delegate<float>::Bind<&DialoguePanel::SetScale>(*this));
    grow.SetUnscaleTime(true).OnComplete(std::move(complete));
    showRoutine = StartRoutine(grow.Run());
}

void DialoguePanel::ActivatePanelObjects(bool param) {
    if (Engine::GameObject* body = pannel.Get()) body->SetActive(param);
    if (Engine::GameObject* area = blocker.Get()) area->SetActive(param);
    visibleChanged_.Invoke(param);
}

void DialoguePanel::ActivateView() {
    CreateLink();
    ActivatePanelObjects(true);
}

void DialoguePanel::DeactivateView() {
    DestroyLink();
    ActivatePanelObjects(false);
}

void DialoguePanel::CreateLink() {
    if (contains_external_links) OrderedViewsManager::AddView(this, order_of_view);
}

void DialoguePanel::DestroyLink() {
    if (contains_external_links) OrderedViewsManager::RemoveView(this);
}

void DialoguePanel::BlockerClick(const Engine::PointerEventData&) {
    if (GetWorld().GetTime().unscaledTime > timeAllowBlocker) OnBlockerClick();
}

// In the hide-only mode pannelVisible and the ordered-view entry stay as they are, so that the
// view can be shown again once uncovered. In the closing mode being uncovered does nothing.
void DialoguePanel::OnVisibilityChanged(bool visible) {
    if (!disable_on_overlap_view)
        ActivatePanelObjects(visible);
    else if (!visible)
        ShowPannel(false, true);
}

// Only finds or adds the click handler on the blocker; subscribing is left to OnEnable and
// OnDisable, which must bind the same method for the removal to match.
void DialoguePanel::Awake() {
    Engine::GameObject* area = blocker.Get();
    if (area == nullptr) return;
    PointerClickHandler* handler = area->GetComponent<PointerClickHandler>();
    if (handler == nullptr) handler = &area->AddComponent<PointerClickHandler>();
    blocker_handler_ = handler->SelfRef<PointerClickHandler>();
}

void DialoguePanel::Start() { ShowPannel(false, false); }

void DialoguePanel::OnEnable() {
    if (PointerClickHandler* handler = blocker_handler_.Get())
        handler->OnClick(Delegate<const Engine::PointerEventData&>::Bind<&DialoguePanel::BlockerClick>(*this));
}

void DialoguePanel::OnDisable() {
    if (PointerClickHandler* handler = blocker_handler_.Get())
        handler->RemoveOnClick(Delegate<const Engine::PointerEventData&>::Bind<&DialoguePanel::BlockerClick>(*this));
    // A disabled dialog must give up its place, or it would go on competing with the other ordered
    // views.
    DestroyLink();
}

void DialoguePanel::SetScale(float scale) {
    if (Engine::GameObject* body = pannel.Get()) body->GetTransform().SetLocalScale(Engine::Vec3{scale, scale, 1.0f});
}

float DialoguePanel::Scale() const {
    const Engine::GameObject* body = pannel.Get();
    return body != nullptr ? body->GetTransform().LocalScale().x : 0.0f;
}

}  // namespace Brenk
