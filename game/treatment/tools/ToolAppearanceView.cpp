/*
 * Drives a tool skin's animator from the tool's life: selection, interaction, progress and finish
 * each become an animator parameter. These calls go through an animator looked up on first use and
 * do nothing without one. Finishing either reports back at once or waits for an animation event,
 * which Awake registers by name.
 */
#include "game/treatment/tools/ToolAppearanceView.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace QuenbyKids::Molari::UI::Views {

void ToolAppearanceView::Describe(Engine::FieldVisitor& v) {
    Graphic::Describe(v);
    v.Field("_snapPoint", snapPoint_)
        .Field("_interactionAngle", interactionAngle_)
        .Field("_draggingAngle", draggingAngle_)
        .Field("_snapOffset", snapOffset_)
        .Field("_hasEndAnimation", hasEndAnimation_);
}

void ToolAppearanceView::Awake() {
    Graphic::Awake();
    Engine::AnimationEvents::On(GetGameObject()).Register("EndFinishAnimation", *this, &ToolAppearanceView::EndFinishAnimation);
}

Engine::Animator* ToolAppearanceView::Animator() {
    // The flag, not the pointer, marks the lookup as done, so a skin without an animator is
    // searched only once; an animator added after the first call is not picked up.
    if (!animatorLooked_) {
        animatorLooked_ = true;
        animator_ = GetGameObject().GetComponent<Engine::Animator>();
    }
    return animator_;
}

Engine::Transform* ToolAppearanceView::SnapPoint() { return snapPoint_ ? &snapPoint_->GetTransform() : nullptr; }

void ToolAppearanceView::SetBool(const char* name, bool value) {
    if (auto* animator = Animator()) animator->SetBool(name, value);
}

void ToolAppearanceView::OnSelect() { SetBool(SELECT_ANIMATOR_VAL, true); }
void ToolAppearanceView::OnDeselect() { SetBool(SELECT_ANIMATOR_VAL, false); }

void ToolAppearanceView::OnInteractBegin() {
    if (auto* animator = Animator()) animator->Play(INTERACTION_STATE);
    SetBool(INTERACT_ANIMATOR_VAL, true);
    SetBool(FINISH_ANIMATOR_VAL, false);
}

void ToolAppearanceView::OnInteractEnd() {
    SetBool(INTERACT_ANIMATOR_VAL, false);
    SetBool(FINISH_ANIMATOR_VAL, false);
}

void ToolAppearanceView::OnFinish(std::function<void()> callback) {
    // With an end animation the callback is kept until EndFinishAnimation runs; without one it
    // runs before OnFinish returns.
    if (hasEndAnimation_) {
        SetBool(FINISH_ANIMATOR_VAL, true);
        finishCallback_ = std::move(callback);
        return;
    }
    if (callback) callback();
}

void ToolAppearanceView::SetProgress(float progress) {
    if (auto* animator = Animator()) animator->SetFloat(PROGRESS_ANIMATOR_VAL, progress);
}

void ToolAppearanceView::EndFinishAnimation() {
    // Lowered before the callback, so a finish started from inside it can raise the flag again
    // without losing it here.
    SetBool(FINISH_ANIMATOR_VAL, false);
    // A copy: the callback may start the next finish, which replaces the kept one.
    if (auto callback = finishCallback_) callback();
}

}  // namespace QuenbyKids::Molari::UI::Views
