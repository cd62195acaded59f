#pragma once
// A lane button mediated by the race context: its click goes out as UIButtonSignal with its action.

#include <memory>

#include "engine/inject/Mediator.h"
#include "game/runner/ui/UIButtonSignal.h"
#include "game/runner/views/UIButtonView.h"

namespace Engine::Inject {
class Injector;
}

namespace QuenbyKids::Runner::Views {

class UIButtonMediator : public Engine::Inject::Mediator<UIButtonView> {
public:
    void Inject(Engine::Inject::Injector& in) override;

    std::shared_ptr<Signals::UIButtonSignal> Signal;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnClick();
};

}  // namespace QuenbyKids::Runner::Views
