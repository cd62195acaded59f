#pragma once
// One gift of the extra-gifts screen: a closed box and a video button. The
// button asks for a rewarded video; a granted reward takes the gift (the box
// greys out, the button stops, the reveal panel flies a box from this slot),
// a refused one leaves it offered.
//
// Scene fields: "_videoButton" (Button), "_giftView" (GiftView).

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/inject/Signal.h"
#include "engine/inject/View.h"
#include "game/state/ICustomizationItemModel.h"

namespace Engine {
class Button;
class FieldVisitor;
class GameObject;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class GiftView;
class ShowGiftPanel;

class GiftForRewardView final : public Engine::Inject::View {
public:
    Engine::Owned<GiftForRewardView, Engine::Inject::Signal<Core::Models::CustomizationItemPtr>> OnFinish;
    // Nothing raises it.
    Engine::Owned<GiftForRewardView, Engine::Inject::Signal<>> OnBadInternet;
    Engine::Owned<GiftForRewardView, Engine::Inject::Signal<>> OnRewardButtonClick;
    Engine::Owned<GiftForRewardView, Engine::Inject::Signal<>> OnCancelReward;

    void Describe(Engine::FieldVisitor& v);

    void Init(Core::Models::CustomizationItemPtr itemModel, ShowGiftPanel* showGiftPanel, bool isLeftGift);
    void OnButtonClick() { OnRewardButtonClick.Dispatch(); }
    // The reward was granted: the gift is taken and revealed.
    void OnGiftOpened();
    // The video gave no reward.
    void OnGiftCancelled() { OnCancelReward.Dispatch(); }

    const Core::Models::CustomizationItemPtr& ItemModel() const { return _itemModel; }
    bool IsLeftGift() const { return _isLeftGift; }
    Engine::GameObject& RectTransform() { return GetGameObject(); }
    Engine::Button* VideoButton() const { return _videoButton.Get(); }
    GiftView* Box() const { return _giftView.Get(); }

protected:
    void OnViewDestroy() override;

private:
    Engine::Ref<Engine::Button> _videoButton;
    Engine::Ref<GiftView> _giftView;
    Engine::Ref<ShowGiftPanel> _showGiftPanel;
    Core::Models::CustomizationItemPtr _itemModel;
    bool _isLeftGift = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
