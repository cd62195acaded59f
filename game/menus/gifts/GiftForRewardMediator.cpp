/*
 * Asks for a rewarded video when the gift's button is clicked and turns the ad's outcome into a
 * call on the view: OnGiftOpened for a reward, OnGiftCancelled for a close without one.
 */
#include "game/menus/gifts/GiftForRewardMediator.h"

#include "engine/base/Ref.h"
#include "framework/services/Delegate.h"
#include "services/adsfacade/AdsManager.h"

namespace QuenbyKids::Molari::UI {

void GiftForRewardMediator::OnRegister() {
    View().OnRewardButtonClick.AddListener(this, &GiftForRewardMediator::OnRewardButtonClick);
}

void GiftForRewardMediator::OnRemove() {
    View().OnRewardButtonClick.RemoveListener(this, &GiftForRewardMediator::OnRewardButtonClick);
}

void GiftForRewardMediator::OnRewardButtonClick() {
    // The video may end after this gift is gone.
    Engine::Ref<GiftForRewardMediator> self = SelfRef<GiftForRewardMediator>();
    Brenk::AdsManager::ShowRewardedAd(Brenk::Action::From([self] {
                                          // Both tests are needed: Get() gives null once the
                                          // mediator is destroyed, while IsRemoved() stops one
                                          // that still exists but has been removed, whose handler
                                          // would otherwise go on to use View().
                                          if (auto* m = self.Get(); m != nullptr && !m->IsRemoved()) m->AdsManager_OnRewardedComplete();
                                      }),
                                      Brenk::Action::From([self] {
                                          if (auto* m = self.Get(); m != nullptr && !m->IsRemoved()) m->AdsManager_OnRewardedClosed();
                                      }));
}

void GiftForRewardMediator::AdsManager_OnRewardedComplete() { View().OnGiftOpened(); }

void GiftForRewardMediator::AdsManager_OnRewardedClosed() { View().OnGiftCancelled(); }

}  // namespace QuenbyKids::Molari::UI
