/*
 * Runs a count-in that is driven by its own animation: ShowWithCallback sets the trigger, and the
 * animation's events call back into the methods registered in OnViewAwake. The launch callback
 * waits in callback_ until OnAnimationEnds takes it.
 */
#include "game/runner/ui/StartRacePanelView.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "services/adsfacade/AdsManager.h"

namespace QuenbyKids::Molari::UI::Views {

void StartRacePanelView::Describe(Engine::FieldVisitor& v) { v.Field("_text", text_); }

void StartRacePanelView::OnViewAwake() {
    Engine::GameObject& object = GetGameObject();
    if (auto* animator = object.GetComponent<Engine::Animator>()) animator_ = animator->SelfRef<Engine::Animator>();
    // These names must match the event names in the animation clip exactly, as they are the only
    // link between the two.
    auto& events = Engine::AnimationEvents::On(object);
    events.Register("SetCounterText3", *this, &StartRacePanelView::SetCounterText3);
    events.Register("SetCounterText2", *this, &StartRacePanelView::SetCounterText2);
    events.Register("SetCounterText1", *this, &StartRacePanelView::SetCounterText1);
    events.Register("OnAnimationEnds", *this, &StartRacePanelView::OnAnimationEnds);
    callback_ = nullptr;
}

void StartRacePanelView::ShowWithCallback(std::function<void()> callback) {
    Brenk::AdsManager::HideSmallBanner();
    GetGameObject().SetActive(true);
    // Stored after the panel is activated, because OnViewAwake clears callback_ and would wipe it
    // if this activation is what wakes the view.
    callback_ = std::move(callback);
    if (auto* animator = animator_.Get()) animator->SetTrigger(PLAY_COUNTER_TRIGGER);
}

void StartRacePanelView::SetCounterText(std::string text) {
    if (auto* t = text_.Get()) t->SetText(std::move(text));
}

// Emptying callback_ as it is taken means a repeated end event finds nothing to call, so each
// stored callback runs at most once.
void StartRacePanelView::OnAnimationEnds() {
    Brenk::AdsManager::ShowSmallBanner(Engine::BannerPosition::BottomCenter);
    // Taken first: the callback may show the panel again with a new one.
    if (auto callback = std::exchange(callback_, {})) callback();
    // The delayed call holds a reference instead of `this`, so a panel destroyed within the half
    // second is noticed and left alone.
    Engine::Ref<StartRacePanelView> self = SelfRef<StartRacePanelView>();
    Engine::TweenSystem::For(GetWorld())
        .DelayedCall(HIDE_DELAY,
                     [self] {
                         if (auto* panel = self.Get()) panel->GetGameObject().SetActive(false);
                     })
        .SetUnscaledTime();
}

}  // namespace QuenbyKids::Molari::UI::Views
