/*
 * Hands the gift generator to the extra-gifts screen and turns the screen's signals into analytics
 * events, sounds and saved progress. A won item goes to the last-won model first, then out through
 * the ItemWon signal, and reaches the save only if it is a puzzle part.
 */
#include "game/menus/gifts/AdditionalGiftMediator.h"

#include "engine/base/Log.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"
#include "game/menus/gifts/PuzzlePartAward.h"
#include "game/state/IPlayerSave.h"

namespace QuenbyKids::Molari::UI {

using Brenk::AudioController;
using Brenk::StreamGroup;

// The base class resolves its own dependencies first; the handlers below also use members that are
// not fetched here, such as AnalyticsService.
void AdditionalGiftMediator::Inject(Engine::Inject::Injector& in) {
    BaseScreenMediator::Inject(in);
    in.Get(LastWonItemModel);
    in.Get(ItemDatabase);
    in.Get(ItemWon);
    in.Get(GameConfig);
    in.Get(SaveManager);
    in.Get(BadConnection);
    in.Get(GiftGenerator);
}

void AdditionalGiftMediator::OnScreenRegister() {
    if (!ItemDatabase) Engine::Log::Error("ITEM DATABASE NOT FOUND");
    // Fills the slots before any listener is attached; with no gifts to offer, the screen closes
    // during this call.
    View().Init(GiftGenerator, LastWonItemModel);
    View().OnGiftOpened.AddListener(this, &AdditionalGiftMediator::OnWon);
    View().OnOpen.AddListener(this, &AdditionalGiftMediator::OnOpen);
    View().OnButtonClick.AddListener(this, &AdditionalGiftMediator::OnRewardClick);
    View().OnRewardCancel.AddListener(this, &AdditionalGiftMediator::OnRewardCancel);
    // Releases the voice group before starting this clip in it.
    AudioController::Release(StreamGroup::VOICE);
    AudioController::PlaySound("2294", StreamGroup::VOICE, 1.0f, false);
    View().OnBadInternet.AddListener(this, &AdditionalGiftMediator::OnBadInternet);
}

// Mirrors OnScreenRegister: a signal added there must be removed here, or the view would keep
// calling this mediator.
void AdditionalGiftMediator::OnScreenRemove() {
    View().OnOpen.RemoveListenersOf(this);
    View().OnGiftOpened.RemoveListenersOf(this);
    View().OnBadInternet.RemoveListenersOf(this);
    View().OnButtonClick.RemoveListenersOf(this);
    View().OnRewardCancel.RemoveListenersOf(this);
}

void AdditionalGiftMediator::GoBack() {
    BaseScreenMediator::GoBack();
    // Hiding through Toggle also brings the play button back.
    View().Toggle(false);
}

void AdditionalGiftMediator::OnRewardClick() {
    // A tap comes before the count drops, so 2 left means the first gift. If only one gift was
    // generated, its tap is logged as "_2_".
    if (AnalyticsService)
        AnalyticsService->LogEvent(View().GiftsLeft() == 2 ? "daily_bonus_rewarded_1_tap" : "daily_bonus_rewarded_2_tap");
}

void AdditionalGiftMediator::OnRewardCancel() {
    if (AnalyticsService)
        AnalyticsService->LogEvent(View().GiftsLeft() == 2 ? "daily_bonus_rewarded_1_cancel" : "daily_bonus_rewarded_2_cancel");
}

void AdditionalGiftMediator::OnBadInternet() {
    if (BadConnection) BadConnection->Dispatch();
}

void AdditionalGiftMediator::OnOpen() { AudioController::PlaySound("2294", StreamGroup::VOICE, 1.0f, false); }

void AdditionalGiftMediator::OnWon(Core::Models::CustomizationItemPtr item) {
    if (AnalyticsService) {
        // The screen lowers its count before raising OnGiftOpened, so taking the first of two
        // arrives with 1 left and the second with 0.
        const bool last = View().GiftsLeft() <= 0;
        AnalyticsService->LogEvent(last ? "daily_bonus_rewarded_2_take" : "daily_bonus_rewarded_1_take");
        AnalyticsService->LogEvent(last ? "daily_bonus_rewarded_2_complete" : "daily_bonus_rewarded_1_complete");
    }
    // The events above are logged even without an item; the award steps need one.
    if (item == nullptr) return;
    // Set before the dispatch, so an ItemWon listener that reads the model finds this item.
    if (LastWonItemModel) LastWonItemModel->SetLastWonItem(item);
    if (ItemWon) ItemWon->Dispatch(item);
    AudioController::Release(StreamGroup::VOICE);
    AudioController::PlaySound("609", StreamGroup::FX, 1.0f, false);
    const auto part = PuzzlePartAward::FindPart(GameConfig.get(), *item);
    // An item without a puzzle part ends here, with nothing written to the save by this handler.
    if (!part) return;
    SaveManager->SaveData()->AddToyPuzzlePart(item->ComplexId(), *part);
    SaveManager->Save();
}

}  // namespace QuenbyKids::Molari::UI
