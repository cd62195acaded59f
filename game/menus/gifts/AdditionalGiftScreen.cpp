/*
 * Runs a round of up to two gifts: Init asks the generator for items and wires the slots,
 * OnGiftOpen counts them down, and closing the reveal panel after the last one hides the screen.
 * The remaining count drives the whole cycle, since showing the screen at zero starts a new round
 * with the generator and model kept from the first Init.
 */
#include "game/menus/gifts/AdditionalGiftScreen.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "game/menus/gifts/GiftForRewardView.h"
#include "game/menus/rewards/ShowGiftPanel.h"

namespace QuenbyKids::Molari::UI::Views {

void AdditionalGiftScreen::Describe(Engine::FieldVisitor& v) {
    DescribeScreen(v);
    v.Field("_leftGift", _leftGift).Field("_rightGift", _rightGift).Field("_showGiftPanel", _showGiftPanel);
    v.Field("_playButton", _playButton).Field("_headerText", _headerText);
}

void AdditionalGiftScreen::OnViewCreated() {
    BaseScreenView::OnViewCreated();
    // Sets the header at once; the subscription then repeats it whenever a language is loaded.
    Localize();
    languageLoaded_ = Brenk::LocalizationManager::OnLanguageLoaded().AddScoped(
        Brenk::Delegate<Brenk::Language>::Bind<&AdditionalGiftScreen::OnLanguageLoaded>(*this));
}

void AdditionalGiftScreen::OnViewDestroy() {
    // Assigning an empty connection drops the language subscription before the view is torn down.
    languageLoaded_ = {};
    for (auto* gift : {_leftGift.Get(), _rightGift.Get()})
        if (gift != nullptr) StopListening(*gift);
    if (auto* panel = _showGiftPanel.Get()) panel->OnClose.RemoveListener(this, &AdditionalGiftScreen::HideAfterLastReveal);
    BaseScreenView::OnViewDestroy();
}

// Both pointers are kept so that Toggle can refill the screen without the mediator. Toggle passes
// the members themselves, which works because the parameters are copies by the time they are moved
// back.
void AdditionalGiftScreen::Init(std::shared_ptr<Core::Services::IGiftGenerator> giftGenerator,
                                std::shared_ptr<Core::Models::ILastWonItemModel> lastWonItemModel) {
    _giftGenerator = std::move(giftGenerator);
    _lastWonItemModel = std::move(lastWonItemModel);
    std::vector<Core::Models::CustomizationItemPtr> items;
    if (_giftGenerator) items = _giftGenerator->Generate(ADDITIONAL_GIFTS_COUNT, _lastWonItemModel.get());
    // Caps the list so that the count cannot exceed the number of slots.
    if (items.size() > static_cast<std::size_t>(ADDITIONAL_GIFTS_COUNT)) items.resize(ADDITIONAL_GIFTS_COUNT);
    // Late in the game the generator runs dry: only the gifts there are can be taken.
    _giftsLeft = static_cast<int>(items.size());
    GiftForRewardView* slots[] = {_leftGift.Get(), _rightGift.Get()};
    for (int i = 0; i < ADDITIONAL_GIFTS_COUNT; ++i) {
        GiftForRewardView* gift = slots[i];
        if (gift == nullptr) continue;
        // With one item the left slot is filled and the right one is hidden, leaving a count of 1.
        if (i < _giftsLeft) {
            gift->Init(items[i], _showGiftPanel.Get(), i == 0);
            Listen(*gift);
        } else {
            StopListening(*gift);
            gift->GetGameObject().SetActive(false);
        }
    }
    if (_giftsLeft == 0) {
        Engine::Log::Warning("AdditionalGiftScreen: no gift is left to offer; the screen closes");
        BaseScreenView::Toggle(false);
        // When Init runs from Toggle(true), the play button has just been hidden, so it is turned
        // back on here.
        if (auto* play = _playButton.Get()) play->GetGameObject().SetActive(true);
    }
}

void AdditionalGiftScreen::Listen(GiftForRewardView& gift) {
    gift.OnFinish.AddListener(this, &AdditionalGiftScreen::OnGiftOpen);
    gift.OnRewardButtonClick.AddListener(this, &AdditionalGiftScreen::ForwardButtonClick);
    gift.OnCancelReward.AddListener(this, &AdditionalGiftScreen::ForwardRewardCancel);
    gift.OnBadInternet.AddListener(this, &AdditionalGiftScreen::OnBadInternetConnection);
}

// Must cover the same four signals as Listen; one left out would gain a second listener at the
// next refill.
void AdditionalGiftScreen::StopListening(GiftForRewardView& gift) {
    gift.OnFinish.RemoveListenersOf(this);
    gift.OnRewardButtonClick.RemoveListenersOf(this);
    gift.OnCancelReward.RemoveListenersOf(this);
    gift.OnBadInternet.RemoveListenersOf(this);
}

void AdditionalGiftScreen::Toggle(bool show) {
    BaseScreenView::Toggle(show);
    if (auto* play = _playButton.Get()) play->GetGameObject().SetActive(!show);
    // Comes last because Init may close the screen again. Before the first Init there is no
    // generator, so showing the screen does not refill it.
    if (show && _giftsLeft <= 0 && _giftGenerator) Init(_giftGenerator, _lastWonItemModel);
}

void AdditionalGiftScreen::OnGiftOpen(Core::Models::CustomizationItemPtr item) {
    // Lowered before the dispatch below, because the mediator reads GiftsLeft to tell the first
    // gift from the last.
    --_giftsLeft;
    if (_giftsLeft <= 0) {
        // Detaches both slots at the end of a round, so Listen in the next Init does not register
        // twice.
        for (auto* gift : {_leftGift.Get(), _rightGift.Get()})
            if (gift != nullptr) StopListening(*gift);
        // Once: a refilled pair must not close the screen with its first reveal.
        if (auto* panel = _showGiftPanel.Get()) {
            // Clearing an earlier registration first keeps a single pending hide.
            panel->OnClose.RemoveListener(this, &AdditionalGiftScreen::HideAfterLastReveal);
            panel->OnClose.AddOnce(this, &AdditionalGiftScreen::HideAfterLastReveal);
        }
    }
    OnGiftOpened.Dispatch(std::move(item));
}

void AdditionalGiftScreen::Localize() {
    Engine::Text* text = _headerText.Get();
    if (text == nullptr) return;
    text->SetText(Brenk::LocalizationManager::GetString(HEADER_KEY));
    // Set on each call, so switching from Arabic to another language also turns right-to-left off.
    text->SetRightToLeft(Brenk::LocalizationManager::GetLanguage() == Brenk::Language::Arabic);
}

}  // namespace QuenbyKids::Molari::UI::Views
