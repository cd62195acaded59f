/*
 * Carries one gift from offer to reveal. Init has to come first, because it stores the item, panel
 * and side that OnGiftOpened later hands on. OnGiftOpened is reached in two ways, from the
 * mediator after a granted video and from the box's own OnOpenedSignal, and both end in the same
 * announcement and reveal.
 */
#include "game/menus/gifts/GiftForRewardView.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/menus/rewards/GiftView.h"
#include "game/menus/rewards/ShowGiftPanel.h"

namespace QuenbyKids::Molari::UI::Views {

void GiftForRewardView::Describe(Engine::FieldVisitor& v) { v.Field("_videoButton", _videoButton).Field("_giftView", _giftView); }

void GiftForRewardView::Init(Core::Models::CustomizationItemPtr itemModel, ShowGiftPanel* showGiftPanel, bool isLeftGift) {
    _itemModel = std::move(itemModel);
    // A null panel becomes an empty Ref, so OnGiftOpened skips the reveal.
    _showGiftPanel = showGiftPanel != nullptr ? showGiftPanel->SelfRef<ShowGiftPanel>() : Engine::Ref<ShowGiftPanel>();
    _isLeftGift = isLeftGift;
    if (GiftView* box = _giftView.Get()) {
        if (_itemModel != nullptr) box->Init(*_itemModel);
        box->OnOpenedSignal.AddListener(this, &GiftForRewardView::OnGiftOpened);
    }
    if (Engine::Button* button = _videoButton.Get()) {
        // Each Init wires the button anew; it keeps one link to this slot.
        button->OnClick().Disconnect(this, &GiftForRewardView::OnButtonClick);
        button->OnClick().Connect(this, &GiftForRewardView::OnButtonClick);
    }
    // Reverses what OnGiftOpened did to the box and button, so a used slot can offer a new item.
    GetGameObject().SetActive(true);
    if (GiftView* box = _giftView.Get()) box->SetInactive(false);
    if (Engine::Button* button = _videoButton.Get()) button->SetInteractable(true);
}

void GiftForRewardView::OnGiftOpened() {
    // The item is announced whatever the scene holds; a missing box, button or panel drops only
    // its own step.
    OnFinish.Dispatch(_itemModel);
    if (GiftView* box = _giftView.Get()) box->SetInactive(true);
    if (Engine::Button* button = _videoButton.Get()) button->SetInteractable(false);
    if (ShowGiftPanel* panel = _showGiftPanel.Get()) {
        panel->Toggle(true);
        panel->Init(_itemModel, &RectTransform(), _isLeftGift);
    }
}

void GiftForRewardView::OnViewDestroy() {
    if (GiftView* box = _giftView.Get()) box->OnOpenedSignal.RemoveListener(this, &GiftForRewardView::OnGiftOpened);
}

}  // namespace QuenbyKids::Molari::UI::Views
