#pragma once
// One gift's mediator: its video button asks the ads facade for a rewarded
// video; the reward takes the gift, anything else cancels it.

#include "engine/inject/Mediator.h"
#include "game/menus/gifts/GiftForRewardView.h"

namespace QuenbyKids::Molari::UI {

class GiftForRewardMediator final : public Engine::Inject::Mediator<Views::GiftForRewardView> {
protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnRewardButtonClick();
    void AdsManager_OnRewardedComplete();
    void AdsManager_OnRewardedClosed();
};

}  // namespace QuenbyKids::Molari::UI
