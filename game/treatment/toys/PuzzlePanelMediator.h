#pragma once
// Leaves the puzzle behind the curtain: the panel hides while the curtain is
// down, and the toy shelves behind it are the player's choice again.

#include <memory>

#include "engine/inject/Mediator.h"
#include "game/shell/GameSignals.h"
#include "game/treatment/toys/PuzzlePanelView.h"

namespace QuenbyKids::Molari::UI {

class PuzzlePanelMediator final : public Engine::Inject::Mediator<Views::PuzzlePanelView> {
public:
    void Inject(Engine::Inject::Injector& in) override;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnBackButtonClick();

    std::shared_ptr<Core::FakeLoaderSignal> fakeLoaderSignal_;
};

}  // namespace QuenbyKids::Molari::UI
