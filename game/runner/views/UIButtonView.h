#pragma once
// A lane button (up or down) with its tutorial hand. Mediated by the race context
// it only sends its click; outside the context (as the scene has it) it advances a
// waiting hint and passes its action to the ControlButton above it. Before the
// tutorial is done, only a button whose hand shows reacts.

#include <functional>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "game/runner/views/ButtonAction.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Runner::UI {
class ControlButton;
}

namespace QuenbyKids::Runner::Views {

class UIButtonView : public Engine::Inject::View {
public:
    static constexpr std::string_view TUTORIAL_PREF = "runner_tutorial";

    // Raised with a hint's callback and the action of the button that shows it; every lane button listens.
    static inline Engine::Event<std::function<void()>, ButtonAction> DoShowTutorial;
    // A hint waits for its press; shared by every lane button and kept across scenes.
    static bool isActiveTutorial;

    void Describe(Engine::FieldVisitor& v);  // "_tutorialHand", "_action"

    ButtonAction GetButtonAction() const { return action_; }
    // Shows the hand and keeps the callback when `identity` is this button's action.
    void ShowTutorial(const std::function<void()>& callback, ButtonAction identity);
    // A tap (or a swipe standing for one).
    void Press();

    Engine::Owned<UIButtonView, Engine::Inject::Signal<>> ClickSignal;

protected:
    void OnViewAwake() override;
    void OnViewDestroy() override;

private:
    bool HandShown() const;

    Engine::Ref<Engine::GameObject> tutorialHand_;
    std::function<void()> tutorialCallback_;
    ButtonAction action_ = ButtonAction::None;
    Engine::Ref<UI::ControlButton> controlButton_;
    Engine::ConnectionToken tutorialToken_{};
    bool subscribed_ = false;
};

}  // namespace QuenbyKids::Runner::Views
