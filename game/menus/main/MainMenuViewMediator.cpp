/*
 * Prepares the menu each time its view registers and links it to the save, the game context and
 * the game-wide signals. The save is loaded first, then CheckDay settles the daily reward, and its
 * result in _isBonusRewarded decides whether the wheel follows the opening screen. Without a
 * bonus, a visit counter kept in the preferences chooses between the voting screen and the extra
 * gifts. OnRemove takes back the listeners that OnRegister added.
 */
#include "game/menus/main/MainMenuViewMediator.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IPlayerSave.h"
#include "game/state/WorldSaveEnvironment.h"
#include "services/adsfacade/AdsManager.h"

namespace QuenbyKids::Molari::UI {

namespace {
// 24 × 3600 seconds at 10,000,000 ticks each make 864,000,000,000 ticks, which needs 64-bit
// arithmetic.
constexpr std::int64_t kTicksPerDay = 24LL * 3600LL * 10000000LL;
}

// SaveManager has to be bound, since it is used without a null test; the other injected pointers
// are tested before use and may be empty.
void MainMenuViewMediator::Inject(Engine::Inject::Injector& in) {
    in.Get(ShowParentPanel);
    in.Get(ParentControl);
    in.Get(GameContext);
    in.Get(SaveManager);
    in.Get(GameConfig);
    in.Get(UIBlock);
    in.Get(NeedConfetti);
    in.Get(FakeLoader);
    in.Get(RemoteConfig);
}

// The gate popup starts inactive and hears gate requests only once started, so the menu shows it.
void MainMenuViewMediator::OnRegister() {
    View().OnJingleClick.AddListener(this, &MainMenuViewMediator::PlayJingle);
    Brenk::AudioController::Release(Brenk::StreamGroup::MUSIC);
    Brenk::AudioController::PlaySound(MENU_MUSIC, Brenk::StreamGroup::MUSIC, 1.0f, true);
    if (ShowParentPanel) ShowParentPanel->AddListener(this, &MainMenuViewMediator::ShowParentControlPanel);
    View().ParentControlRequestSignal.AddListener(this, &MainMenuViewMediator::OnSettingsButtonClick);
    if (NeedConfetti) NeedConfetti->AddListener(this, &MainMenuViewMediator::ShowConfetti);
    if (FakeLoader) FakeLoader->Dispatch(false);

    // The order matters: CheckDay compares the loaded login stamp, and the screen choice and money
    // label below depend on what it sets.
    SaveManager->Load();
    CheckDay();
    auto save = SaveManager->SaveData();
    if (GameContext) {
        GameContext->IsFirstGameSession = false;
        if (GameContext->IsFirstRun) {
            View().SetFirstScreen(_isBonusRewarded);
            // Clearing the flag sends later menu visits with the same context to the second
            // screen.
            GameContext->IsFirstRun = false;
            // A missing RemoteConfig counts as no interstitials on the first run. The save's flag
            // is then used up and stored at once, so the context's flag is true for one menu visit
            // only.
            if (save->IsFirstGameSession() && !(RemoteConfig && RemoteConfig->IsInterstitialsShowOnFirstGameRun())) {
                GameContext->IsFirstGameSession = true;
                save->UnsetFirstGameSession();
                SaveManager->Save();
            }
        } else {
            View().SetSecondScreen(_isBonusRewarded);
        }
    }
    SetMoneyLabel();
    if (UIBlock) UIBlock->AddListener(this, &MainMenuViewMediator::BlockUI);
    // This listener starts after CheckDay has changed the money, which is why the label is filled
    // by hand just above.
    SaveManager->OnMoneyChange().AddListener(this, &MainMenuViewMediator::SetMoneyLabel);
    // The wheel is on its way: no other popup, and the visit counter stays.
    if (_isBonusRewarded) return;

    const bool giftsDue = GameContext && GameContext->NeedToShowAdditionalGifts;
    Engine::Preferences& prefs = GetWorld().Prefs();
    // The voting screen goes first; when it is due, the gifts are not offered on this visit.
    if (ShowVoitingScreen()) {
        View().ShowVotingScreen();
        save->UpdateLastTotalCureVoteShown();
        save->IncreaseVoteScreenShown();
        SaveManager->Save();
    } else if (giftsDue && Brenk::AdsManager::IsRewardedReady()) {
        View().ShowAdditionalGiftScreen();
    }
    // Raised after the check, so the visit that reads 4 is the fifth without a bonus when the key
    // starts out absent.
    prefs.SetInt(VOITING_KEY, prefs.GetInt(VOITING_KEY, 0) + 1);
}

void MainMenuViewMediator::OnRemove() {
    // A second call returns here, so the listeners are removed once.
    if (_isRemoved) return;
    _isRemoved = true;
    View().OnJingleClick.RemoveListener(this, &MainMenuViewMediator::PlayJingle);
    if (ShowParentPanel) ShowParentPanel->RemoveListener(this, &MainMenuViewMediator::ShowParentControlPanel);
    View().ParentControlRequestSignal.RemoveListener(this, &MainMenuViewMediator::OnSettingsButtonClick);
    if (NeedConfetti) NeedConfetti->RemoveListener(this, &MainMenuViewMediator::ShowConfetti);
    if (UIBlock) UIBlock->RemoveListener(this, &MainMenuViewMediator::BlockUI);
    SaveManager->OnMoneyChange().RemoveListener(this, &MainMenuViewMediator::SetMoneyLabel);
}

void MainMenuViewMediator::CheckDay() {
    auto save = SaveManager->SaveData();
    // The save's own clock, so the stamp it stores and this count agree.
    const std::int64_t now = Saving::WorldSaveEnvironment(GetWorld()).LocalTicksNow();
    // Whole 24-hour spans count, not calendar dates: 20 hours give 0, 30 hours give 1 and 50 hours
    // give 2. A clock set back gives zero or less, and so no bonus.
    const std::int64_t days = (now - save->LastLoginTimeStamp()) / kTicksPerDay;
    if (days < 1) {
        _isBonusRewarded = false;
        return;
    }
    // The reset must precede AddMoney, or it would wipe out the reward.
    ResetMoney();
    _isBonusRewarded = true;
    // Without a config the span is empty, so the bounds test below leads to the error branch
    // instead of an index.
    const auto rewards = GameConfig ? GameConfig->DailyRewards() : std::span<const Core::Config::BonusConfig>{};
    // The streak breaks after a gap of two or more days, or when the next day would pass the end
    // of the table: with 7 rewards and a streak of 7, 7 + 1 > 7 resets it.
    if (days != 1 || save->DaysActiveInARow() + 1 > static_cast<std::int32_t>(rewards.size())) save->ResetDaysInARow();
    save->IncreaseDayInARow();
    // Days count from 1 and the table from 0, so a streak of 4 reads rewards[3].
    const std::int32_t index = save->DaysActiveInARow() - 1;
    if (index >= 0 && index < static_cast<std::int32_t>(rewards.size()))
        save->AddMoney(rewards[index].Amount);
    else
        // Without rewards the day still counts; a crash here would hit every later menu load.
        Engine::Log::Error("MainMenuViewMediator: no daily reward for day " + std::to_string(index + 1) + "; none is added");
    // Stamping before the save stores the reward and the new login time together; with the old
    // stamp, the next menu load would pay again.
    save->SetLastLoginTimeNow();
    SaveManager->Save();
}

void MainMenuViewMediator::ResetMoney() {
    SaveManager->SaveData()->SetMoney(DEFAULT_MONEY);
    SaveManager->Save();
}

void MainMenuViewMediator::SetMoneyLabel() { View().SetMoneyText(SaveManager->SaveData()->Money()); }

bool MainMenuViewMediator::ShowVoitingScreen() const {
    const int voiting = GetWorld().Prefs().GetInt(VOITING_KEY, 0);
    // Exact matches, so each value triggers on one visit and a counter past 12 triggers no more.
    return voiting == 4 || voiting == 8 || voiting == 12;
}

// Serves the back button's request as well as the settings ones. With no ParentControl bound the
// action is dropped, not run without the gate.
void MainMenuViewMediator::OnSettingsButtonClick(Core::GuardedAction action) {
    if (ParentControl) ParentControl->Dispatch(std::move(action));
}

void MainMenuViewMediator::PlayJingle() {
    Engine::AudioSource* jingle = View().Jingle();
    if (jingle == nullptr) {
        Engine::Log::Warning("MainMenuViewMediator: the menu has no jingle to play");
        return;
    }
    jingle->Play();
}

}  // namespace QuenbyKids::Molari::UI
