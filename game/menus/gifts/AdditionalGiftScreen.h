#pragma once
// The extra-gifts screen ("AddGiftScreen"): two gifts from the gift generator,
// each behind a rewarded video. The screen closes itself once the last gift's
// reveal has closed; showing it again with none left offers a new pair. When the
// generator has fewer items than slots the empty slots are hidden, and with none
// the screen does not stay open.
//
// Scene fields: "_leftGift", "_rightGift" (GiftForRewardView), "_showGiftPanel"
// (ShowGiftPanel), "_playButton" (Button, optional), "_headerText" (Text), and
// those of BaseScreenView.

#include <memory>

#include "engine/base/Owned.h"
#include "engine/base/Ref.h"
#include "engine/base/ScopedConnection.h"
#include "engine/inject/Signal.h"
#include "framework/services/Language.h"
#include "game/shell/BaseScreenView.h"
#include "game/state/ICustomizationItemModel.h"
#include "game/state/IGiftGenerator.h"
#include "game/state/ILastWonItemModel.h"

namespace Engine {
class Text;
}

namespace QuenbyKids::Molari::UI::Views {

class GiftForRewardView;
class ShowGiftPanel;

class AdditionalGiftScreen final : public BaseScreenView {
public:
    static constexpr int ADDITIONAL_GIFTS_COUNT = 2;
    static constexpr const char* HEADER_KEY = "GIFT";

    Engine::Owned<AdditionalGiftScreen, Engine::Inject::Signal<Core::Models::CustomizationItemPtr>> OnGiftOpened;
    // Nothing raises it.
    Engine::Owned<AdditionalGiftScreen, Engine::Inject::Signal<>> OnOpen;
    Engine::Owned<AdditionalGiftScreen, Engine::Inject::Signal<>> OnBadInternet;
    Engine::Owned<AdditionalGiftScreen, Engine::Inject::Signal<>> OnButtonClick;
    Engine::Owned<AdditionalGiftScreen, Engine::Inject::Signal<>> OnRewardCancel;

    void Describe(Engine::FieldVisitor& v);

    void Init(std::shared_ptr<Core::Services::IGiftGenerator> giftGenerator, std::shared_ptr<Core::Models::ILastWonItemModel> lastWonItemModel);
    void Toggle(bool show) override;
    void OnGiftOpen(Core::Models::CustomizationItemPtr item);
    void OnBadInternetConnection() { OnBadInternet.Dispatch(); }

    int GiftsLeft() const { return _giftsLeft; }
    GiftForRewardView* LeftGift() const { return _leftGift.Get(); }
    GiftForRewardView* RightGift() const { return _rightGift.Get(); }

protected:
    void OnViewCreated() override;
    void OnViewDestroy() override;

private:
    void Localize();
    void OnLanguageLoaded(Brenk::Language) { Localize(); }
    void ForwardButtonClick() { OnButtonClick.Dispatch(); }
    void ForwardRewardCancel() { OnRewardCancel.Dispatch(); }
    void Listen(GiftForRewardView& gift);
    void StopListening(GiftForRewardView& gift);
    void HideAfterLastReveal() { Toggle(false); }

    Engine::Ref<GiftForRewardView> _leftGift;
    Engine::Ref<GiftForRewardView> _rightGift;
    Engine::Ref<ShowGiftPanel> _showGiftPanel;
    Engine::Ref<Engine::Button> _playButton;
    Engine::Ref<Engine::Text> _headerText;
    std::shared_ptr<Core::Services::IGiftGenerator> _giftGenerator;
    std::shared_ptr<Core::Models::ILastWonItemModel> _lastWonItemModel;
    int _giftsLeft = ADDITIONAL_GIFTS_COUNT;
    Engine::ScopedConnection languageLoaded_;
};

}  // namespace QuenbyKids::Molari::UI::Views
