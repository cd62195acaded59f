#pragma once
// The reveal box's sounds and confetti: "638" when the item shows, a happy voice
// line and the confetti request when the box has opened. Reached through the
// opening animation's events, like the box's own handlers of the same names.

#include <memory>

#include "engine/inject/Mediator.h"
#include "game/menus/rewards/GiftView.h"

namespace QuenbyKids::Molari::Core {
class NeedConfettiSignal;
}

namespace QuenbyKids::Molari::UI {

class GiftMediator final : public Engine::Inject::Mediator<Views::GiftView> {
public:
    static constexpr const char* REVEAL_SOUND = "638";

    void Inject(Engine::Inject::Injector& in) override;

    void OnGiftRevealed();
    void OnOpened();

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    std::shared_ptr<Core::NeedConfettiSignal> needConfetti_;
};

}  // namespace QuenbyKids::Molari::UI
