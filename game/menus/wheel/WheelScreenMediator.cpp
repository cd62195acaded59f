/*
 * Connects the wheel's view to the game's signals, sounds, analytics and save. Registration wires
 * the listeners, fills the wheel and schedules the first spin; after that, requests come up
 * through the view's signals and orders go back down as calls on the view. Once a stop by button
 * or by timer has brought the wheel to rest, the view reports the prize to OnWon, which records
 * and reveals it. Update passes the frame's time down, so without a time service the wheel does
 * not move.
 */
#include "game/menus/wheel/WheelScreenMediator.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"
#include "framework/services/Delegate.h"
#include "game/menus/gifts/PuzzlePartAward.h"
#include "game/state/IPlayerSave.h"
#include "services/adsfacade/AdsManager.h"

namespace QuenbyKids::Molari::UI {

using Brenk::AudioController;
using Brenk::StreamGroup;

void WheelScreenMediator::Inject(Engine::Inject::Injector& in) {
    BaseScreenMediator::Inject(in);
    in.Get(TimeService);
    in.Get(ItemDatabase);
    in.Get(ItemWon);
    in.Get(ItemUnlocked);
    in.Get(MessagePopupClosed);
    in.Get(PopupNeedsAds);
    in.Get(BadConnection);
    in.Get(GameConfig);
    in.Get(LastWonItem);
    in.Get(SaveManager);
    in.Get(Random);
}

void WheelScreenMediator::OnScreenRegister() {
    if (ItemUnlocked) ItemUnlocked->AddListener(this, &WheelScreenMediator::OnItemUnlocked);
    View().OnTrySpin.AddListener(this, &WheelScreenMediator::TrySpin);
    View().OnFinished.AddListener(this, &WheelScreenMediator::OnWon);
    View().OnStopSpin.AddListener(this, &WheelScreenMediator::StopSpin);
    View().OnAutoStopSpin.AddListener(this, &WheelScreenMediator::AutoStopSpin);

    // Init picks the current wheel and Populate fills that wheel, so Init comes first. The view
    // also calls it on creation; a repeat keeps a wheel that is still alive.
    View().Init();
    if (ItemDatabase)
        View().Populate(GameConfig, *ItemDatabase);
    else
        Engine::Log::Error("WheelScreenMediator: no item database; the wheel has nothing to win");

    View().OnShowAds.AddListener(this, &WheelScreenMediator::ShowAds);
    if (MessagePopupClosed) MessagePopupClosed->AddListener(this, &WheelScreenMediator::Reshuffle);
    if (PopupNeedsAds) PopupNeedsAds->AddListener(this, &WheelScreenMediator::ShowAds);
    View().OnPanelOpen.AddListener(this, &WheelScreenMediator::OnPanelOpen);

    if (!View().HasItems()) {
        // It could never stop on a prize, and never close: it does not stay up.
        Engine::Log::Error("WheelScreenMediator: the wheel has no sectors; it is closed");
        View().Toggle(false);
        return;
    }
    StartDelayedSpin();

    AudioController::PlaySound("2293", StreamGroup::VOICE, 1.0f, false);
    if (AnalyticsService) AnalyticsService->LogEvent("daily_bonus_open");
    AudioController::PlaySound("600", StreamGroup::FX, 1.0f, true);
}

void WheelScreenMediator::OnScreenRemove() {
    // The injected signals are shared and may outlive this mediator, so its listeners must come
    // off here.
    if (ItemUnlocked) ItemUnlocked->RemoveListenersOf(this);
    if (MessagePopupClosed) MessagePopupClosed->RemoveListenersOf(this);
    if (PopupNeedsAds) PopupNeedsAds->RemoveListenersOf(this);
    View().OnTrySpin.RemoveListenersOf(this);
    View().OnFinished.RemoveListenersOf(this);
    View().OnStopSpin.RemoveListenersOf(this);
    View().OnAutoStopSpin.RemoveListenersOf(this);
    View().OnShowAds.RemoveListenersOf(this);
    View().OnPanelOpen.RemoveListenersOf(this);
    // The ad events are static and hold handlers bound to this object; left in place, they would
    // call into a destroyed mediator.
    Brenk::AdsManager::OnRewardedShown().RemoveAll(this);
    Brenk::AdsManager::OnRewardedClosed().RemoveAll(this);
}

void WheelScreenMediator::Update() {
    if (TimeService) View().OnUpdate(TimeService->Time());
}

void WheelScreenMediator::OnPanelOpen() {
    // The view raises OnPanelOpen on hiding as well as on showing, so the active check is what
    // keeps a close from scheduling a spin.
    if (GetGameObject().ActiveInHierarchy()) StartDelayedSpin();
}

void WheelScreenMediator::StartDelayedSpin() { StartRoutine(DelayedSpin()); }

Engine::Routine WheelScreenMediator::DelayedSpin() {
    co_await Engine::WaitSeconds{SPIN_DELAY};
    // Negative power gives the turn a negative speed. If the wheel is already turning, the request
    // is ignored.
    DoSpin(-1.0f);
}

void WheelScreenMediator::StopSpin() {
    // The group is released before the stop sound goes into it, so that the release does not take
    // in the new sound.
    AudioController::Release(StreamGroup::FX);
    AudioController::PlaySound("605", StreamGroup::FX, 1.0f, false);
    if (AnalyticsService) AnalyticsService->LogEvent("daily_bonus_tap");
    View().StopSpin();
}

void WheelScreenMediator::AutoStopSpin() {
    AudioController::Release(StreamGroup::FX);
    AudioController::PlaySound("605", StreamGroup::FX, 1.0f, false);
    if (AnalyticsService) AnalyticsService->LogEvent("daily_bonus_autotap");
    View().StopSpin();
}

void WheelScreenMediator::OnWon(Core::Models::CustomizationItemPtr item) {
    if (item == nullptr) return;
    // Stored before ItemWon goes out, so a listener that reads the last won item finds this prize
    // and not the previous one.
    if (LastWonItem) LastWonItem->SetLastWonItem(item);
    AudioController::PlaySound("609", StreamGroup::FX, 1.0f, false);
    if (ItemWon) ItemWon->Dispatch(item);
    View().ShowWinPanel(item);
    const auto part = PuzzlePartAward::FindPart(GameConfig.get(), *item);
    // A prize with no puzzle part is still recorded and revealed, but nothing is saved and no take
    // event is logged.
    if (!part) return;
    if (AnalyticsService) AnalyticsService->LogEvent("daily_bonus_take");
    SaveManager->SaveData()->AddToyPuzzlePart(item->ComplexId(), *part);
    SaveManager->Save();
}

void WheelScreenMediator::GoBack() {
    if (!View().CanGoBack()) return;
    AudioController::Release(StreamGroup::FX);
    if (AnalyticsService) AnalyticsService->LogEvent("daily_bonus_close");
    View().Toggle(false);
}

void WheelScreenMediator::ShowAds() {
    Brenk::AdsManager::OnRewardedShown().Add(Brenk::Action::Bind<&WheelScreenMediator::OnRewardedShown>(*this));
    Brenk::AdsManager::OnRewardedClosed().Add(Brenk::Action::Bind<&WheelScreenMediator::OnRewardedClosed>(*this));
    Brenk::AdsManager::ShowRewardedVideoAd();
}

void WheelScreenMediator::OnRewardedShown() {
    // The sectors get new items first, so the spin that follows is played for the new set.
    View().Reshuffle();
    const float draw = Random ? Random->Value() : 1.0f;
    // An even choice of direction: a draw of 0.3 gives -1, a draw of 0.5 or more gives 1. Without
    // a random source the draw is 1.0, so the direction is positive.
    DoSpin(draw - 0.5f < 0.0f ? -1.0f : 1.0f);
}

void WheelScreenMediator::OnRewardedClosed() {
    if (BadConnection) BadConnection->Dispatch();
}

}  // namespace QuenbyKids::Molari::UI
