#pragma once
// The go-home popup's mediator, the same in every scene that shows the popup. It asks
// for one pause when it registers; confirming dispatches GoHomeSignal, clears every
// pause and, behind a curtain that stays down, releases the music, starts the menu
// tune and switches to "main_menu". Back always resumes the game and hides the popup.

#include <memory>

#include "game/shell/BaseScreenMediator.h"
#include "game/shell/GoHomeView.h"

namespace QuenbyKids::Molari::Core {
class FakeLoaderSignal;
class GoHomeSignal;
}  // namespace QuenbyKids::Molari::Core

namespace QuenbyKids::Molari::UI {

class GoHomeMediator final : public BaseScreenMediator<Views::GoHomeView> {
public:
    static constexpr const char* HOME_MUSIC = "30003";

    void Inject(Engine::Inject::Injector& in) override;

    // Behind the curtain: the music of the menu, then the menu.
    void GoHome();

protected:
    void OnScreenRegister() override;
    void OnScreenRemove() override;
    void GoBack() override;

private:
    void OnClick();
    void OnToggle(bool /*show*/) {}

    std::shared_ptr<Core::GoHomeSignal> goHomeSignal_;
    std::shared_ptr<Core::FakeLoaderSignal> fakeLoaderSignal_;
};

}  // namespace QuenbyKids::Molari::UI
