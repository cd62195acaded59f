// The main menu's daily login and its popups, on the game as it starts (the shipped
// "main_menu" scene): the day check against the save's clock, and what each load of the
// menu shows (the wheel on a bonus day, else the rating prompt when due, else the extra
// gifts after a visit when a rewarded video is ready) with the visit counter "voiting".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdTypes.h"
#include "engine/ads/AdsStandIn.h"
#include "engine/ads/AdsStandInManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/views/ServiceFade.h"
#include "game/menus/MenuComponents.h"
#include "game/menus/main/MainMenuView.h"
#include "game/menus/main/MainMenuViewMediator.h"
#include "game/shell/MainGameContext.h"
#include "game/shell/MolariRunner.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/ISaveManager.h"
#include "game/state/PlayerSave.h"
#include "game/state/WorldSaveEnvironment.h"
#include "game/treatment/TreatmentComponents.h"
#include "services/ads/AdsInterop.h"
#include "services/adsfacade/AdsManager.h"
#include "tests/game/shell/GameStartWorld.h"

using namespace QuenbyKids::Molari;
using UI::MainMenuViewMediator;
using UI::Views::MainMenuView;

namespace {

// Ten million ticks a second make 36,000,000,000 an hour, too many for 32 bits, hence the LL on
// both factors.
constexpr std::int64_t kTicksPerHour = 3600LL * 10000000LL;

// The shipped record with a chosen list of daily rewards.
class RewardsConfig final : public Core::Config::IMolariGameConfig {
public:
    // Shares ownership of the real config, so that it outlives the forwarding calls, and keeps its
    // own copy of the rewards.
    RewardsConfig(std::shared_ptr<Core::Config::IMolariGameConfig> real, std::vector<Core::Config::BonusConfig> rewards)
        : real_(std::move(real)), rewards_(std::move(rewards)) {}
    std::span<const std::shared_ptr<const Core::Config::IInteractionUpgradeModel>> Upgrades() const override { return real_->Upgrades(); }
    const Sprites& Backgrounds() const override { return real_->Backgrounds(); }
    std::int32_t StartMoney() const override { return real_->StartMoney(); }
    // The one answer that differs from the real config. The span looks into this object's own list
    // and is valid only while the object lives.
    std::span<const Core::Config::BonusConfig> DailyRewards() const override { return rewards_; }
    const Sprites& DirtySprites() const override { return real_->DirtySprites(); }
    const Sprites& PatientChooseBackgrounds() const override { return real_->PatientChooseBackgrounds(); }
    float CooldownTime() const override { return real_->CooldownTime(); }
    std::span<const Core::Config::PatientTypeModel> PatientsByType() const override { return real_->PatientsByType(); }
    std::span<const Core::ToyConfigPtr> ToyConfigs() const override { return real_->ToyConfigs(); }
    std::int32_t InterstitialFrequency() const override { return real_->InterstitialFrequency(); }
    float WheelRotationSpeed() const override { return real_->WheelRotationSpeed(); }
    float WheelRotationSpeedDelta() const override { return real_->WheelRotationSpeedDelta(); }
    float WheelSlowdownSpeed() const override { return real_->WheelSlowdownSpeed(); }
    float WheelSlowdownSpeedDelta() const override { return real_->WheelSlowdownSpeedDelta(); }

private:
    std::shared_ptr<Core::Config::IMolariGameConfig> real_;
    std::vector<Core::Config::BonusConfig> rewards_;
};

// Starts the game as a player would and gives the tests short ways to its parts. The lookups
// search the world or the injection at each call and store nothing, so they still work after the
// menu scene has been loaded a second time.
class MenuWorld : public GameStartWorld {
public:
    // The menu scene holds the treatment's patient choice and conveyor too.
    MenuWorld()
        : GameStartWorld([](Engine::ComponentRegistry& registry) {
              UI::RegisterTreatmentComponents(registry);
              UI::RegisterTreatmentBindings();
              UI::RegisterMenuBindings();
          }) {}

    Engine::World& World() { return harness.GetWorld(); }

    MainMenuView* OpenMainMenu() {
        EXPECT_TRUE(World().Boot());
        using Loader = Brenk::SceneManagement::SceneLoaderBase;
        // Three things must hold together: no load is running, the current scene is the menu, and
        // the fade has gone completely. The scene's name alone could match while the screen is
        // still covered.
        const auto arrived = [] {
            return !Loader::IsLoadingLevel() && Loader::GetCurrentSceneName() == "main_menu" && Brenk::ServiceFade::CurrentAlpha() == 0.0f;
        };
        // The limit of 600 frames turns a start that never reaches the menu into a failed
        // expectation instead of an endless loop.
        for (int frame = 0; frame < 600 && !arrived(); ++frame) harness.Step();
        EXPECT_TRUE(arrived());
        return World().FindObjectOfType<MainMenuView>();
    }
    Engine::Inject::InjectionBinder& Injection() {
        return World().FindObjectOfType<Core::Runner>()->GetMainContext()->Injection();
    }
    Core::MainGameContext& Game() { return *Injection().Get<Core::MainGameContext>(); }
    std::shared_ptr<Saving::ISaveManager> Saves() { return Injection().Get<Saving::ISaveManager>(); }
    // The cast to a reference throws if the save is of another type. The result belongs to the
    // current save, so it is fetched anew for each use.
    Saving::PlayerSaveData& Data() { return dynamic_cast<Saving::PlayerSave&>(*Saves()->SaveData()).MutableData(); }
    // Reads the clock through the save's own environment, so stamps made here can be compared with
    // those the game writes.
    std::int64_t Now() { return Saving::WorldSaveEnvironment(World()).LocalTicksNow(); }
    // The path starts below the popups' parent. Popups that are switched off are found too, which
    // the checks for hidden ones need.
    Engine::GameObject* Popup(const char* path) { return World().FindObject("Canvas/Popups")->Find(path); }
};

}  // namespace

TEST(DailyLogin, ANewDayResetsTheMoneyAndPaysTheStreaksReward) {
    struct Case {
        const char* name;
        double hours;  // since the last bonus
        int streak;
        int rewards;   // the first n of 5, 5, 10, 10, 15, 15, 30
        bool bonus;
        int streakAfter;
        int moneyAfter;
    };
    // Below 24 h nothing changes. From 24 h the money drops from 50 to 3 and the reward of the new
    // streak day is added: streak 2 becomes 3, whose reward is 10, so 13. From 48 h, or past the
    // last reward, the streak starts again at 1 with a reward of 5. The 0.001 h is 3.6 s of
    // margin, as the game's clock may move between setting the stamp and checking it.
    const Case cases[] = {
        {"23 h 59 min", 23.0 + 59.0 / 60.0, 2, 7, false, 2, 50},
        {"24 h", 24.001, 2, 7, true, 3, 3 + 10},
        {"just under 48 h", 47.99, 2, 7, true, 3, 3 + 10},
        {"48 h", 48.001, 2, 7, true, 1, 3 + 5},
        {"a streak that used every reward starts again", 24.001, 7, 7, true, 1, 3 + 5},
        {"three rewards", 24.001, 3, 3, true, 1, 3 + 5},
        {"no rewards: the day still counts", 24.001, 2, 0, true, 1, 3},
        {"a clock set back", -5.0, 2, 7, false, 2, 50},
    };
    MenuWorld menu;
    MainMenuView* view = menu.OpenMainMenu();
    ASSERT_NE(view, nullptr);
    auto* mediator = dynamic_cast<MainMenuViewMediator*>(view->GetMediator());
    ASSERT_NE(mediator, nullptr);
    EXPECT_FALSE(menu.Game().IsFirstRun) << "the first registration of the run clears it";
    EXPECT_FALSE(mediator->IsBonusRewarded()) << "a new save starts its day now";
    const auto real = menu.Injection().Get<Core::Config::IMolariGameConfig>();
    const std::vector<int> amounts = {5, 5, 10, 10, 15, 15, 30};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list takes the first n amounts, so the case with 3 rewards ends at 10 and the one
        // with 0 leaves the list empty.
        std::vector<Core::Config::BonusConfig> rewards(c.rewards);
        for (int i = 0; i < c.rewards; ++i) rewards[i].Amount = amounts[i];
        // All the cases share one world, so the config is replaced on the mediator itself and the
        // save's three fields are set anew each time.
        mediator->GameConfig = std::make_shared<RewardsConfig>(real, rewards);
        // Subtracting the hours puts the last bonus in the past. The -5 of the clock set back puts
        // it five hours into the future.
        const std::int64_t stamp = menu.Now() - static_cast<std::int64_t>(c.hours * kTicksPerHour);
        menu.Data().LastLoginTimeStamp = stamp;
        menu.Data().DaysActiveInARow = c.streak;
        menu.Data().Money = 50;

        // Taken just before the check, so a stamp written during it cannot be earlier than this.
        const std::int64_t before = menu.Now();
        mediator->CheckDay();
        EXPECT_EQ(mediator->IsBonusRewarded(), c.bonus);
        auto save = menu.Saves()->SaveData();
        EXPECT_EQ(save->DaysActiveInARow(), c.streakAfter);
        EXPECT_EQ(save->Money(), c.moneyAfter);
        if (c.bonus)
            EXPECT_GE(save->LastLoginTimeStamp(), before) << "the stamp moves only on a bonus day";
        else
            EXPECT_EQ(save->LastLoginTimeStamp(), stamp);
    }
    // Comes from the case without rewards: its streak of 2 starts again at 1, and no reward exists
    // for that day.
    EXPECT_TRUE(menu.harness.Logs().Contains("no daily reward for day 1"));
}

TEST(DailyLogin, EachMenuLoadShowsTheWheelOrThePromptOrTheExtraGifts) {
    struct Case {
        const char* name;
        bool bonusDay;
        int voiting;
        bool giftsDue;
        bool videoReady;
        bool wheel, prompt, gifts;
        int voitingAfter;
    };
    // The checks come in a fixed order, and the first that applies decides. A bonus day shows the
    // wheel and leaves the counter alone. Otherwise the counter goes up by one, and its value
    // before that decides on the prompt: 4, 8 and 12 show it, 3 and 5 do not. The gifts come last
    // and need both the flag and a ready video, so at 8 they give way to the prompt.
    const Case cases[] = {
        {"a bonus day: only the wheel, the counter stays", true, 4, true, true, true, false, false, 4},
        {"voiting 4: the prompt", false, 4, false, false, false, true, false, 5},
        {"voiting 8 with gifts due: only the prompt", false, 8, true, true, false, true, false, 9},
        {"voiting 12: the last prompt", false, 12, false, false, false, true, false, 13},
        {"gifts due and a video ready", false, 3, true, true, false, false, true, 4},
        {"gifts due without a ready video", false, 3, true, false, false, false, false, 4},
        {"nothing due", false, 5, false, true, false, false, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts the game afresh, so no counter, flag or save is carried over from the
        // case before.
        MenuWorld menu;
        ASSERT_NE(menu.OpenMainMenu(), nullptr);
        Engine::AdsStandInDef def;
        def.world = &menu.World();
        Engine::AdsStandIn ads(def);
        Brenk::AdsManager::SetSdk(&ads);
        menu.World().Prefs().SetInt(Brenk::ADS::Core::AdsInterop::kTypesKey,
                                    static_cast<int>(Engine::AdTypeFlags::Small | Engine::AdTypeFlags::Interstitial | Engine::AdTypeFlags::Rewarded));
        Brenk::AdsManager::CreateManager();
        ads.Manager(0).SetReady(Engine::AdKind::Rewarded, c.videoReady);

        // A later load of the menu, from a save with its last bonus 1 h or 25 h ago.
        menu.Data().LastLoginTimeStamp = menu.Now() - (c.bonusDay ? 25 : 1) * kTicksPerHour;
        menu.Data().DaysActiveInARow = 1;
        // The number of prompts shown so far is noted, so the check below looks for a rise of one
        // or none, whatever the start had counted.
        const int shown = menu.Saves()->SaveData()->VoteScreenShown();
        // Written to storage as well, so a menu load that reads the stored save meets the same
        // values.
        menu.Saves()->Save();
        menu.World().Prefs().SetInt(MainMenuViewMediator::VOITING_KEY, c.voiting);
        menu.Game().NeedToShowAdditionalGifts = c.giftsDue;
        // The first opening of the menu took place before these values were set, so the scene is
        // loaded again to run the choice on them.
        menu.World().Scenes().LoadScene("main_menu");
        menu.harness.Step(3);
        ASSERT_NE(menu.World().FindObjectOfType<MainMenuView>(), nullptr);
        EXPECT_FALSE(menu.Popup("DailyBonus/WheelScreen")->ActiveSelf()) << "the wheel waits a second";
        // 1.1 s is just past the wheel's wait of one second. The popups that must stay hidden are
        // checked after the same time, when a late one would be visible.
        menu.harness.StepSeconds(1.1f);

        EXPECT_EQ(menu.Popup("DailyBonus/WheelScreen")->ActiveSelf(), c.wheel);
        EXPECT_EQ(menu.Popup("VotingScreen")->ActiveSelf(), c.prompt);
        EXPECT_EQ(menu.Popup("DailyBonus/AddGiftScreen")->ActiveSelf(), c.gifts);
        EXPECT_EQ(menu.World().Prefs().GetInt(MainMenuViewMediator::VOITING_KEY), c.voitingAfter);
        EXPECT_EQ(menu.Saves()->SaveData()->VoteScreenShown(), shown + (c.prompt ? 1 : 0));
        // The menu only reads the flag; the patient choice, the second screen of every later menu,
        // clears it when it opens after the menu's registration.
        EXPECT_FALSE(menu.Game().NeedToShowAdditionalGifts);
        // A streak of 1 becomes 2 on the bonus day, and the second reward is 5, which is added to
        // the 3 that the money falls back to.
        EXPECT_EQ(menu.Saves()->SaveData()->Money(), c.bonusDay ? 3 + 5 : menu.Saves()->SaveData()->Money());
        Brenk::AdsManager::SetSdk(nullptr);
    }
}
