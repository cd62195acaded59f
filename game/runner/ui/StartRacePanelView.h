#pragma once
// The countdown before the launch: shown, it hides the small banner and plays its
// animation, whose events set the counter text and end it; at the end the banner
// comes back, the launch callback runs and the panel goes half a second later.

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/inject/View.h"
#include "game/runner/ui/IStartRacePanel.h"

namespace Engine {
class Animator;
class FieldVisitor;
class Text;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class StartRacePanelView : public Engine::Inject::View, public QuenbyKids::Runner::UI::IStartRacePanel {
public:
    static constexpr std::string_view PLAY_COUNTER_TRIGGER = "Play";
    static constexpr float HIDE_DELAY = 0.5f;

    void Describe(Engine::FieldVisitor& v);  // "_text"

    void ShowWithCallback(std::function<void()> callback) override;
    void SetCounterText(std::string text);
    void OnAnimationEnds();
    // Animation events carry no text, so the countdown's steps are events of their own.
    void SetCounterText3() { SetCounterText("3"); }
    void SetCounterText2() { SetCounterText("2"); }
    void SetCounterText1() { SetCounterText("1"); }

protected:
    void OnViewAwake() override;

private:
    Engine::Ref<Engine::Text> text_;
    Engine::Ref<Engine::Animator> animator_;
    std::function<void()> callback_;
};

}  // namespace QuenbyKids::Molari::UI::Views
