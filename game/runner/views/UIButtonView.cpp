/*
 * Handles a lane button's press and its tutorial hint. DoShowTutorial reaches each subscribed
 * button, and the one whose action matches raises its hand and stores the callback. Press then
 * decides where a tap goes: nowhere, to the mediator, or through the waiting hint to the
 * ControlButton. The waiting flag is static, while the hand and callback belong to one button.
 */
#include "game/runner/views/UIButtonView.h"

#include <utility>

#include "engine/content/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "game/runner/ui/ControlButton.h"

namespace QuenbyKids::Runner::Views {

bool UIButtonView::isActiveTutorial = false;

void UIButtonView::Describe(Engine::FieldVisitor& v) { v.Field("_tutorialHand", tutorialHand_).Field("_action", action_); }

void UIButtonView::OnViewAwake() {
    Engine::GameObject& object = GetGameObject();
    auto* button = object.GetComponent<Engine::Button>();
    if (button == nullptr) button = &object.AddComponent<Engine::Button>();
    button->OnClick().Connect(this, &UIButtonView::Press);
    if (auto* control = object.GetComponentInParent<UI::ControlButton>()) controlButton_ = control->SelfRef<UI::ControlButton>();
    // The token is the only way to leave the static event again, so it is kept until
    // OnViewDestroy.
    tutorialToken_ = DoShowTutorial.Connect(this, &UIButtonView::ShowTutorial);
    subscribed_ = true;
}

void UIButtonView::OnViewDestroy() {
    // The event is static: a destroyed button must leave it, whatever scene comes next.
    if (subscribed_) DoShowTutorial.Disconnect(tutorialToken_);
    subscribed_ = false;
}

bool UIButtonView::HandShown() const {
    const Engine::GameObject* hand = tutorialHand_.Get();
    return hand != nullptr && hand->ActiveSelf();
}

void UIButtonView::ShowTutorial(const std::function<void()>& callback, ButtonAction identity) {
    if (identity != action_) return;
    isActiveTutorial = true;
    if (auto* hand = tutorialHand_.Get()) hand->SetActive(true);
    tutorialCallback_ = callback;
}

void UIButtonView::Press() {
    // An unset preference reads as 0 and so counts as a tutorial not yet done.
    if (GetWorld().Prefs().GetInt(TUTORIAL_PREF, 0) == 0 && !HandShown()) return;
    if (GetMediator() != nullptr) {
        ClickSignal.Dispatch();
        return;
    }
    if (isActiveTutorial) {
        // Cleared before the callback runs, so a hint that the callback starts keeps its own flag
        // and hand.
        isActiveTutorial = false;
        if (auto* hand = tutorialHand_.Get()) hand->SetActive(false);
        // The callback may start the next hint on this very button, so it runs from a copy.
        if (auto callback = std::exchange(tutorialCallback_, {})) callback();
    }
    if (auto* control = controlButton_.Get()) control->OnClick(action_);
}

}  // namespace QuenbyKids::Runner::Views
