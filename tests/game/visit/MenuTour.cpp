/*
 * Plays through the main menu with simulated clicks, one screen after another, and checks after
 * each step that the display, the save, the analytics and the log agree. Run works through a fixed
 * list of phases; a phase returns false when something its successors rely on does not hold, and
 * that ends the tour, while a failed EXPECT marks the test and lets it go on. Each phase starts
 * from the screen the one before it left, so the order is part of the test. What a phase chose is
 * kept in report_, where later phases and the closing look at the save read it back. Screens are
 * reached by path through Find, clicked through Click and waited for by stepping frames.
 */
#include "tests/game/visit/MenuTour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/ads/AdTypes.h"
#include "engine/ads/AdsStandInManager.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/FrameworkPlatform.h"
#include "game/menus/gifts/AdditionalGiftScreen.h"
#include "game/menus/gifts/GiftForRewardView.h"
#include "game/menus/main/MainMenuViewMediator.h"
#include "game/menus/panels/BaseCustomizeSlot.h"
#include "game/menus/panels/CustomizeBackgroundView.h"
#include "game/menus/panels/CustomizeItemChooseSlot.h"
#include "game/menus/panels/CustomizeItemChooseView.h"
#include "game/menus/panels/CustomizeItemSlot.h"
#include "game/menus/panels/CustomizeToolsView.h"
#include "game/menus/panels/PhotoAlbumScreenView.h"
#include "game/menus/panels/PhotoView.h"
#include "game/menus/panels/UpgradeToolView.h"
#include "game/menus/panels/UpgradeToolsScreenView.h"
#include "game/menus/parental/ParentalControlNumber.h"
#include "game/menus/parental/ParentalControlScreenView.h"
#include "game/menus/voting/VotingScreenMediator.h"
#include "game/menus/voting/VotingScreenView.h"
#include "game/menus/wheel/WheelScreenView.h"
#include "game/menus/wheel/WheelView.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/MainGameContext.h"
#include "game/shell/SceneLoader.h"
#include "game/shell/Scenes.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "game/state/IUpgradeSave.h"
#include "game/state/ToySave.h"
#include "game/state/WorldSaveEnvironment.h"
#include "game/treatment/toys/ToyShelfPanelView.h"
#include "services/ads/AdsInterop.h"
#include "services/adsfacade/AdsManager.h"

namespace VisitTesting {

namespace {

using namespace QuenbyKids::Molari;
using UI::Views::ParentalControlScreenView;

constexpr const char* kWheel = "Canvas/Popups/DailyBonus/WheelScreen";
constexpr const char* kGifts = "Canvas/Popups/DailyBonus/AddGiftScreen";
constexpr const char* kReveal = "Canvas/Popups/DailyBonus/ShowGiftPanel";
constexpr const char* kPrompt = "Canvas/Popups/VotingScreen";
constexpr const char* kGate = "Canvas/Popups/ParentalControlScreen";
constexpr const char* kSettings = "Canvas/Popups/SettingsScreen";
constexpr const char* kStartScreen = "Canvas/StartScreen";
// A bonus day lies at least 24 h after the last one.
constexpr const char* kBonusClockHours = "25";

// Copies the levels out of the save, so a map taken before a click keeps its numbers when the save
// changes. A tool without an upgrade entry is absent from the map, not listed with 0.
std::map<std::string, int> Levels(const Saving::IPlayerSave& save) {
    std::map<std::string, int> levels;
    for (const auto& entry : save.Upgrades()) levels[entry->ToolName()] = entry->Level();
    return levels;
}

}  // namespace

MenuTour::MenuTour(VisitWorld& world, Engine::AdsStandIn* ads) : world_(world), ads_(ads) {
    if (ads_ == nullptr) {
        // Rewarded videos only: an interstitial between the menu loads would take the clicks.
        Engine::AdsStandInDef def;
        def.world = &world_.World();
        def.allowedTypes = Engine::AdTypeFlags::Rewarded;
        ownAds_ = std::make_unique<Engine::AdsStandIn>(def);
        ads_ = ownAds_.get();
        Brenk::AdsManager::SetSdk(ads_);
        world_.World().Prefs().SetInt(Brenk::ADS::Core::AdsInterop::kTypesKey, static_cast<int>(Engine::AdTypeFlags::Rewarded));
        Brenk::AdsManager::CreateManager();
    }
    previousBridge_ = Brenk::FrameworkPlatform::Bridge();
    previousOpener_ = Brenk::FrameworkPlatform::UrlOpener();
    // SetNative takes the bridge and the opener together, so the present bridge is handed back
    // unchanged and only the opener is replaced.
    Brenk::FrameworkPlatform::SetNative(previousBridge_, &opener_);
    // The text is copied, because the pointer from getenv need not survive the setenv in BonusDay.
    // An empty previousClock_ means the variable was not set, which differs from being set to an
    // empty text.
    if (const char* clock = std::getenv(Saving::WorldSaveEnvironment::CLOCK_AHEAD_VARIABLE)) previousClock_ = clock;
}

MenuTour::~MenuTour() {
    Brenk::FrameworkPlatform::SetNative(previousBridge_, previousOpener_);
    if (previousClock_)
        setenv(Saving::WorldSaveEnvironment::CLOCK_AHEAD_VARIABLE, previousClock_->c_str(), 1);
    else
        unsetenv(Saving::WorldSaveEnvironment::CLOCK_AHEAD_VARIABLE);
    if (ownAds_) Brenk::AdsManager::SetSdk(nullptr);
}

// Starts from an empty report, so menuLoads and the album's photo list count this run alone. The
// marks are positions in the event and log lists, which stay valid while those lists grow, as
// pointers into them would not.
MenuTour::Report MenuTour::Run() {
    report_ = {};
    const std::size_t firstEvent = world_.analytics->events.size();
    firstLog_ = world_.harness.Logs().Lines().size();
    report_.voitingBefore = Voiting();
    report_.gameDayBefore = world_.Saves()->SaveData()->GameDay();
    shownBefore_ = world_.Saves()->SaveData()->VoteScreenShown();

    bool ok = Require(VisitWorld::InMainMenu(), "the tour starts in the main menu");
    // BonusDay leaves the extra gifts open for ExtraGifts, the loads in RatingPrompt lead to the
    // patient choice that BackToTheStartScreen leaves, and the panels after that are opened from
    // the start screen. SkinList needs the skin chosen in Skins, and CheckSave needs the results
    // of Skins, Upgrades and Backgrounds.
    for (bool (MenuTour::*phase)() : {&MenuTour::BonusDay, &MenuTour::ExtraGifts, &MenuTour::RatingPrompt, &MenuTour::BackToTheStartScreen,
                                      &MenuTour::Settings, &MenuTour::Album, &MenuTour::Skins, &MenuTour::SkinList, &MenuTour::Upgrades,
                                      &MenuTour::Backgrounds, &MenuTour::ToyShelf, &MenuTour::CheckSave}) {
        if (!ok) break;
        ok = (this->*phase)();
    }
    // Tells only that each phase reached its end. An EXPECT that failed on the way fails the test
    // but leaves this true.
    report_.completed = ok;
    report_.events = EventsSince(firstEvent);
    report_.voitingAfter = Voiting();
    report_.gameDayAfter = world_.Saves()->SaveData()->GameDay();
    const auto& lines = world_.harness.Logs().Lines();
    // Begins at the mark taken at the start of the run, so errors logged earlier, for instance
    // while booting, are not counted here.
    for (std::size_t i = firstLog_; i < lines.size(); ++i)
        if (lines[i].level == Engine::LogLevel::Error) report_.errors.push_back(lines[i].text);
    EXPECT_EQ(report_.errors, std::vector<std::string>{}) << "no error is logged while the menu is toured";
    return report_;
}

// ---- The daily bonus

bool MenuTour::BonusDay() {
    auto saves = world_.Saves();
    const int streak = saves->SaveData()->DaysActiveInARow();
    const int voiting = Voiting();
    // Set before the reload, since the menu's loading is where the bonus is decided. The value
    // stays for the rest of the tour, so the later reloads fall in the same game-clock day and
    // must bring no second wheel; the destructor puts the old value back.
    setenv(Saving::WorldSaveEnvironment::CLOCK_AHEAD_VARIABLE, kBonusClockHours, 1);
    if (!ReloadMenu()) return false;
    // Taken after the reload, so events logged by the loading itself stay out of the wheel's list.
    const std::size_t mark = world_.analytics->events.size();
    // A day after the last bonus the streak goes on, unless it has used every reward.
    auto save = saves->SaveData();
    const auto rewards = world_.Game()->Injection().Get<Core::Config::IMolariGameConfig>()->DailyRewards();
    // The streak minus one is the index into the rewards below, so a value outside 1 to the number
    // of rewards has to end the phase here. A streak of 3 reads rewards[2].
    if (!Require(save->DaysActiveInARow() >= 1 && save->DaysActiveInARow() <= static_cast<int>(rewards.size()),
                 "the bonus day counts in the streak"))
        return false;
    // With a streak of 2 before the reload, both 3 (it goes on) and 1 (it starts again) are
    // accepted.
    EXPECT_TRUE(save->DaysActiveInARow() == 1 || save->DaysActiveInARow() == streak + 1) << "streak " << streak;
    EXPECT_EQ(save->Money(), UI::MainMenuViewMediator::DEFAULT_MONEY + rewards[save->DaysActiveInARow() - 1].Amount)
        << "the money starts again with the day's reward";
    EXPECT_EQ(Voiting(), voiting) << "a bonus day leaves the visit counter";
    EXPECT_FALSE(Active(kPrompt));

    if (!Require(StepUntil([this] { return Active(kWheel); }, 120), "the wheel shows a second after the bonus day's menu")) return false;
    auto* wheelScreen = Find(kWheel)->GetComponent<UI::Views::WheelScreenView>();
    UI::WheelView* wheel = wheelScreen->Wheel();
    // The stop button is clicked only once the wheel is in its turning state; the later wait for
    // FREE could otherwise be met by a wheel that had not started.
    if (!Require(wheel != nullptr && StepUntil([wheel] { return wheel->GetState() == UI::WheelView::State::ROTATED; }, 180),
                 "the wheel starts turning by itself"))
        return false;
    world_.harness.StepSeconds(1.0f);
    int partsBefore = 0;
    for (const auto& toy : save->ToySaves()) partsBefore += static_cast<int>(toy.PuzzleElements.size());
    if (!Click(std::string(kWheel) + "/Stop")) return false;
    if (!Require(StepUntil([wheel] { return wheel->GetState() == UI::WheelView::State::FREE; }, 600), "the stopped wheel comes to rest"))
        return false;
    EXPECT_TRUE(Active(kReveal)) << "the prize is revealed";
    // The parts are counted over all toys, since the prize may belong to any of them. SaveData is
    // asked again so that the count comes from the present save.
    int partsAfter = 0;
    for (const auto& toy : saves->SaveData()->ToySaves()) partsAfter += static_cast<int>(toy.PuzzleElements.size());
    const auto wheelEvents = EventsSince(mark);
    // The prize depends on where the wheel stops, so the event log decides what to expect. From 7
    // parts, a logged take allows 7 or 8, and without it the two bounds leave only 7.
    const bool taken = std::find(wheelEvents.begin(), wheelEvents.end(), "daily_bonus_take") != wheelEvents.end();
    // A part already collected leaves the count as it was.
    EXPECT_LE(partsAfter, partsBefore + (taken ? 1 : 0));
    EXPECT_GE(partsAfter, partsBefore) << "a won puzzle part goes into the save";
    std::vector<std::string> expected{"daily_bonus_open", "daily_bonus_tap"};
    if (taken) expected.push_back("daily_bonus_take");
    ExpectEvents(mark, expected, "the wheel");
    // The reveal closes by itself; the wheel makes way for the extra gifts.
    return Require(StepUntil([this] { return !Active(kReveal) && !Active(kWheel) && Active(kGifts); }, 600),
                   "the extra gifts follow the wheel's prize");
}

bool MenuTour::ExtraGifts() {
    auto* gifts = Find(kGifts)->GetComponent<UI::Views::AdditionalGiftScreen>();
    // Its mediator comes at its first start.
    if (!Require(gifts != nullptr && StepUntil([gifts] { return gifts->GetMediator() != nullptr; }, 10) && gifts->GiftsLeft() >= 1,
                 "the extra gifts have a gift to offer"))
        return false;
    const std::size_t mark = world_.analytics->events.size();
    const std::string video = std::string(kGifts) + "/Left/Video";
    auto& ads = ads_->Manager(0);
    auto save = world_.Saves()->SaveData();
    // Counts afresh at each call, through the save held by reference, so the same lambda serves
    // for the state before, after the cancelled video and after the watched one.
    const auto partsNow = [&save] {
        int n = 0;
        for (const auto& toy : save->ToySaves()) n += static_cast<int>(toy.PuzzleElements.size());
        return n;
    };
    const int partsBefore = partsNow();

    // A video closed before its end: the gift stays offered.
    ads.SetReady(Engine::AdKind::Rewarded, true);
    if (!Click(video)) return false;
    // Close without a Complete before it is what makes the video count as cancelled. In the second
    // round Complete has to come first, or the gift would be cancelled again.
    ads.Close();
    world_.harness.Step(2);
    EXPECT_TRUE(gifts->LeftGift()->VideoButton()->IsInteractable()) << "a cancelled video leaves the gift";
    EXPECT_EQ(partsNow(), partsBefore);

    // Watched to its end: the gift is revealed and taken.
    ads.SetReady(Engine::AdKind::Rewarded, true);
    if (!Click(video)) return false;
    ads.Complete();
    ads.Close();
    world_.harness.Step(2);
    EXPECT_FALSE(gifts->LeftGift()->VideoButton()->IsInteractable()) << "a watched video gives the gift";
    if (!Require(StepUntil([this] { return !Active(kReveal); }, 600), "the gift's reveal closes")) return false;
    // No exact number is asked for, because a part that was already collected leaves the count
    // unchanged.
    EXPECT_GE(partsNow(), partsBefore) << "a taken part stays in the save";
    // Both clicks log a tap, so the list has two; the first is followed by cancel alone, the
    // second by take and then complete.
    ExpectEvents(mark,
                 {"daily_bonus_rewarded_1_tap", "daily_bonus_rewarded_1_cancel", "daily_bonus_rewarded_1_tap", "daily_bonus_rewarded_1_take",
                  "daily_bonus_rewarded_1_complete"},
                 "the extra gifts");
    if (!Click(std::string(kGifts) + "/Back")) return false;
    return Require(!Active(kGifts), "back closes the extra gifts");
}

// ---- The rating prompt

bool MenuTour::RatingPrompt() {
    // The prompt comes at the menu loads that find the counter at 4, 8 or 12.
    bool shown = false;
    // Each load raises the counter by one, so a start at 0 meets the prompt on the fifth load,
    // which finds 4, and a start at 5 on the fourth, which finds 8. A counter already past 12
    // meets none, and the check after the loop ends the phase.
    for (int load = 0; load < 13 && !shown; ++load) {
        // Read before the reload, because the load itself raises it and the prompt goes by the
        // value found, not the one left behind.
        const int voiting = Voiting();
        if (!ReloadMenu()) return false;
        shown = Active(kPrompt);
        EXPECT_EQ(Voiting(), voiting + 1) << "each menu load without a bonus counts";
        EXPECT_EQ(shown, voiting == 4 || voiting == 8 || voiting == 12) << "voiting " << voiting;
        EXPECT_FALSE(Active(kWheel)) << "no bonus twice in a day";
    }
    if (!Require(shown, "the rating prompt shows within twelve menu loads")) return false;
    // Counted over the whole tour, so the bonus day's reload is included. If the counter stands at
    // 3, that reload leaves it there, the next load finds 3 and the one after finds 4, which gives
    // 3.
    report_.promptLoad = report_.menuLoads;
    auto save = world_.Saves()->SaveData();
    // Measured against the value from the start of the run, so a prompt shown during the bonus day
    // would also make this fail.
    EXPECT_EQ(save->VoteScreenShown(), shownBefore_ + 1);

    const std::size_t mark = world_.analytics->events.size();
    const std::size_t opened = opener_.Opened().size();
    if (!Click(std::string(kPrompt) + "/Panel/Star5")) return false;
    auto* prompt = Find(kPrompt)->GetComponent<UI::Views::VotingScreenView>();
    EXPECT_EQ(prompt->CurrentStars(), 5);
    if (!Click(std::string(kPrompt) + "/Panel/Confirm")) return false;
    if (!Require(Active(kGate), "the confirm asks the parental gate")) return false;
    EXPECT_EQ(opener_.Opened().size(), opened) << "nothing opens before the gate is answered";
    if (!AnswerGate(true)) return false;
    EXPECT_FALSE(Active(kPrompt)) << "the prompt closes after the store link";
    // Has to stop the phase, since the next check reads the last opened link and needs the list to
    // hold one.
    if (!Require(opener_.Opened().size() == opened + 1, "the store page is opened once")) return false;
    EXPECT_EQ(opener_.Opened().back(),
              std::string(UI::VotingScreenMediator::MARKET_PREFIX) + world_.World().GetApplication().Info().identifier);
    EXPECT_EQ(world_.Saves()->SaveData()->PlayerVotedVersion(), std::optional<std::string>(world_.World().GetApplication().Info().version));
    // An empty list is a check too: nothing may be logged from the star to the store link.
    ExpectEvents(mark, {}, "the rating prompt");
    return true;
}

// Every later menu load shows the patient choice; its back button leads to the start screen
// and the panels' buttons, through the gate and behind the curtain.
bool MenuTour::BackToTheStartScreen() {
    const int voiting = Voiting();
    if (!Click("Canvas/SelectPatientScreen/Back")) return false;
    if (!Require(Active(kGate), "the patient choice's back asks the parental gate")) return false;
    if (!AnswerGate(true)) return false;
    if (!Require(StepUntil([this] { return world_.World().FindObject("Canvas/SelectPatientScreen") == nullptr && Active(kStartScreen); }, 120) &&
                     WaitForCurtain(),
                 "the start screen shows again behind the curtain"))
        return false;
    // A menu load without a bonus would have raised the counter, so an unchanged value shows that
    // the way back stays within the loaded scene.
    EXPECT_EQ(Voiting(), voiting) << "no menu load";
    return true;
}

// ---- Settings behind the gate

bool MenuTour::Settings() {
    const std::size_t mark = world_.analytics->events.size();
    if (!Click("Canvas/SettingsButton")) return false;
    if (!Require(Active(kGate), "the settings button asks the parental gate")) return false;
    // The wrong digit closes the gate just as the right one does, so the difference shows only in
    // whether the settings open.
    if (!AnswerGate(false)) return false;
    EXPECT_FALSE(Active(kGate));
    if (!Require(!Active(kSettings), "a wrong answer opens nothing")) return false;
    if (!Click("Canvas/SettingsButton")) return false;
    if (!Require(Active(kGate), "the gate asks again")) return false;
    if (!AnswerGate(true)) return false;
    if (!Require(Active(kSettings), "the answer opens the settings")) return false;
    if (!Click(std::string(kSettings) + "/Panel/Back")) return false;
    if (!Require(StepUntil([this] { return !Active(kSettings); }, 120), "back closes the settings")) return false;
    // The button was pressed twice but one event is expected, so the attempt that failed at the
    // gate must log nothing.
    ExpectEvents(mark, {"setting_open"}, "the settings");
    return true;
}

// ---- The album

bool MenuTour::Album() {
    const int total = world_.Saves()->SaveData()->ScreenshotsCount();
    const std::size_t mark = world_.analytics->events.size();
    auto* album = Find("Canvas/AlbumPanel")->GetComponent<UI::Views::PhotoAlbumScreenView>();
    // WaitForCurtain stands first because it steps at least one frame before it looks. Asked
    // first, IsLoading could still answer for the time before the click took effect.
    const auto pageReady = [this, album] { return WaitForCurtain() && !album->IsLoading() && album->GetMediator() != nullptr; };
    const auto readPage = [this, album] {
        for (UI::Views::PhotoView* photo : album->Photos()) {
            const std::string& name = photo->Photo()->GetSprite()->name;  // vup_molari_<n>.png
            // The part before the number is 11 characters long and the ending 4, hence size minus
            // 15. For vup_molari_12.png that is 17 - 15 = 2 characters from position 11, which
            // gives 12.
            report_.albumPhotos.push_back(std::stoi(name.substr(11, name.size() - 15)));
        }
    };
    if (!Click(std::string(kStartScreen) + "/AlbumButton")) return false;
    if (!Require(pageReady() && album->GetGameObject().ActiveSelf(), "the album opens behind the curtain")) return false;
    EXPECT_TRUE(world_.harness.Logs().Contains(total == 0 ? "There is no photos in album"
                                                          : "There is " + std::to_string(total) + " photos in album"));
    readPage();
    std::vector<std::string> expected{"album_open"};
    // The bound on page ends the loop even if the album went on offering a right page: with 5
    // photos there are at most 5 turns.
    for (int page = 1; album->IsRightPageExists() && page <= total; ++page) {
        if (!Click("Canvas/AlbumPanel/Page/Right")) return false;
        if (!Require(pageReady(), "the next page loads")) return false;
        expected.push_back("album_scroll");
        readPage();
    }
    // The max keeps a negative count from becoming a huge size. For 3 photos the list is 1, 2, 3,
    // so a photo that is missing, doubled or out of order fails the comparison.
    std::vector<int> all(static_cast<std::size_t>(std::max(total, 0)));
    for (int n = 1; n <= total; ++n) all[static_cast<std::size_t>(n - 1)] = n;
    EXPECT_EQ(report_.albumPhotos, all) << "every photo of the save, page after page";
    if (!Click("Canvas/AlbumPanel/Page/Back")) return false;
    if (!Require(WaitForCurtain() && !album->GetGameObject().ActiveSelf(), "back closes the album")) return false;
    expected.push_back("album_close");
    ExpectEvents(mark, expected, "the album");
    return true;
}

// ---- Skins

bool MenuTour::Skins() {
    auto saves = world_.Saves();
    const int opened = saves->SaveData()->CustomizeOpened();
    const int changed = saves->SaveData()->SkinsChanged();
    const std::size_t mark = world_.analytics->events.size();
    if (!Click(std::string(kStartScreen) + "/SkinsButton")) return false;
    world_.harness.Step(2);
    auto* grid = Find("Canvas/CustomizeItemPanel")->GetComponent<UI::Views::CustomizeToolsView>();
    if (!Require(grid->GetGameObject().ActiveSelf() && grid->GetMediator() != nullptr && !grid->Slots().empty(), "the skin grid opens"))
        return false;
    EXPECT_EQ(saves->SaveData()->CustomizeOpened(), opened + 1);
    // The first skin of the second row that is not chosen yet.
    UI::Views::CustomizeItemSlot* pick = nullptr;
    // Cells count from 0, so with 4 columns the search starts at cell 4. Empty and already checked
    // cells are passed over, because a click on the chosen skin could not show a change.
    for (std::size_t cell = static_cast<std::size_t>(grid->Columns()); cell < grid->Slots().size() && pick == nullptr; ++cell)
        if (!grid->Slots()[cell]->IsEmpty() && !grid->Slots()[cell]->IsChecked()) pick = grid->Slots()[cell];
    if (!Require(pick != nullptr, "a tool has a skin to choose")) return false;
    world_.harness.Click(world_.CentreOf(pick->GetGameObject()));
    EXPECT_TRUE(pick->IsChecked());
    report_.skinTool = pick->ToolName();
    report_.skinIndex = pick->AppearanceIndex();
    EXPECT_EQ(saves->SaveData()->GetToolAppearanceIndex(report_.skinTool), report_.skinIndex);
    EXPECT_EQ(saves->SaveData()->SkinsChanged(), changed + 1);
    // The guard keeps params[1] within range. If the event is missing altogether, the list
    // compared at the end of this phase reports it.
    if (const LoggedEvent* chosen = world_.Last("item_choose"); chosen != nullptr && chosen->params.size() == 2) {
        EXPECT_EQ(chosen->params[1].StringValue(), report_.skinTool);
    }
    if (!Click("Canvas/CustomizeItemPanel/Panel/Close")) return false;
    if (!Require(!grid->GetGameObject().ActiveSelf(), "close hides the skin grid")) return false;
    ExpectEvents(mark, {"item_choose", "items_close"}, "the skin grid");
    return true;
}

bool MenuTour::SkinList() {
    if (!Click(std::string(kStartScreen) + "/SkinListButton")) return false;
    world_.harness.Step(2);
    auto* list = Find("Canvas/CustomizeItemChooseList")->GetComponent<UI::Views::CustomizeItemChooseView>();
    if (!Require(list->GetGameObject().ActiveSelf() && list->GetMediator() != nullptr && !list->Slots().empty(), "the skin list opens"))
        return false;
    // The tool just dressed shows its new skin.
    const std::string look = "skin_" + report_.skinTool + "_" + std::to_string(report_.skinIndex) + "(Clone)";
    // Needs the tool and index that Skins left in the report: tool "brush" with index 2 is looked
    // for as "skin_brush_2(Clone)". Slots without an appearance are passed over.
    const bool listed = std::any_of(list->Slots().begin(), list->Slots().end(), [&look](UI::Views::CustomizeItemChooseSlot* slot) {
        return slot->AppearanceView() != nullptr && slot->AppearanceView()->Name() == look;
    });
    EXPECT_TRUE(listed) << look;
    if (!Click("Canvas/CustomizeItemChooseList/Panel/Close")) return false;
    return Require(!list->GetGameObject().ActiveSelf(), "close hides the skin list");
}

// ---- Upgrades

bool MenuTour::Upgrades() {
    auto saves = world_.Saves();
    if (!Click(std::string(kStartScreen) + "/UpgradesButton")) return false;
    world_.harness.Step(3);
    auto* screen = Find("Canvas/UpgradeToolsPanel")->GetComponent<UI::Views::UpgradeToolsScreenView>();
    if (!Require(screen->GetGameObject().ActiveSelf() && screen->GetMediator() != nullptr && !screen->Buttons().empty(),
                 "the upgrade screen opens with its buttons"))
        return false;
    // The first button a press still raises.
    const int day = saves->SaveData()->GameDay();
    // Taken before the first press, as the tool behind a button is found only by comparing the
    // levels before and after.
    const auto before = Levels(*saves->SaveData());
    // A press that raises nothing leaves the game day alone, so the loop tries the next button and
    // stops at the first that moves the day. This keeps the whole tour to one upgrade, which
    // CheckSave counts on.
    for (UI::Views::UpgradeToolView* button : screen->Buttons()) {
        world_.harness.Click(world_.CentreOf(button->GetGameObject()));
        if (saves->SaveData()->GameDay() != day) break;
    }
    const auto after = Levels(*saves->SaveData());
    for (const auto& [tool, level] : after) {
        const auto was = before.find(tool);
        if (was == before.end() || was->second != level) {
            report_.upgradedTool = tool;
            report_.upgradedLevel = level;
            // A tool that had no entry must now be at level 1, and one at level 2 must be at 3.
            EXPECT_EQ(level, was == before.end() ? 1 : was->second + 1) << tool;
        }
    }
    if (!Require(!report_.upgradedTool.empty(), "a press raises a tool's level")) return false;
    EXPECT_EQ(saves->SaveData()->GameDay(), day + 1) << "each press is a game day";
    if (!Click("Canvas/UpgradeToolsPanel/Panel/Close")) return false;
    return Require(!screen->GetGameObject().ActiveSelf(), "close hides the upgrade screen");
}

// ---- Backgrounds

bool MenuTour::Backgrounds() {
    auto saves = world_.Saves();
    if (!Click(std::string(kStartScreen) + "/BackgroundsButton")) return false;
    world_.harness.Step(2);
    auto* panel = Find("Canvas/CustomizeBackgroundPanel")->GetComponent<UI::Views::CustomizeBackgroundView>();
    if (!Require(panel->GetGameObject().ActiveSelf() && panel->GetMediator() != nullptr && panel->Items().size() > 1,
                 "the background strip opens with its slots"))
        return false;
    const int n = static_cast<int>(panel->Items().size());
    const int saved = saves->SaveData()->BackgroundSpriteIndex();
    // Picks the slot after the saved one, so the click always means a change: of 4 slots, saved 1
    // gives 2 and saved 3 wraps to 0. A saved index outside the strip gives 1, which exists
    // because more than one slot was required above.
    report_.backgroundIndex = saved >= 0 && saved < n ? (saved + 1) % n : 1;
    world_.harness.Click(world_.CentreOf(panel->Items()[static_cast<std::size_t>(report_.backgroundIndex)]->GetGameObject()));
    const auto& backgrounds = world_.Game()->Injection().Get<Core::Config::IMolariGameConfig>()->Backgrounds();
    EXPECT_EQ(panel->Image()->GetSprite(), backgrounds[static_cast<std::size_t>(report_.backgroundIndex)].asset);
    EXPECT_EQ(saves->SaveData()->BackgroundSpriteIndex(), report_.backgroundIndex);
    if (!Click("Canvas/CustomizeBackgroundPanel/Panel/Close")) return false;
    return Require(!panel->GetGameObject().ActiveSelf(), "close hides the background strip");
}

// ---- The toy shelf

bool MenuTour::ToyShelf() {
    auto* shelf = world_.World().FindObjectOfType<UI::Views::ToyShelfPanelView>(true);
    if (!Require(shelf != nullptr, "the menu holds the toy shelf")) return false;
    const std::size_t mark = world_.analytics->events.size();
    if (!Click(std::string(kStartScreen) + "/ToysButton")) return false;
    // WaitForCurtain steps a frame of its own, so it gets a budget of 1 and the outer wait keeps
    // the limit. It comes last, so the curtain is asked about only once the shelf is filled.
    if (!Require(StepUntil([this, shelf] {
                     return shelf->GetGameObject().ActiveInHierarchy() && shelf->GetMediator() != nullptr && !shelf->ToyViews().empty() &&
                            WaitForCurtain(1);
                 }),
                 "the toy shelf opens filled"))
        return false;
    if (!Click("Canvas/Toys/ToysPanel/Panel/Back")) return false;
    if (!Require(StepUntil([this, shelf] { return !shelf->GetGameObject().ActiveInHierarchy() && WaitForCurtain(1); }),
                 "back closes the toy shelf"))
        return false;
    ExpectEvents(mark, {"toys_open", "toys_close"}, "the toy shelf");
    return true;
}

// What the tour changed is on disk, and the menu is as it was found.
bool MenuTour::CheckSave() {
    auto saves = world_.Saves();
    // Reads the save again, so the checks below see what was stored and not just what the clicks
    // left in memory. The save is fetched after this for the same reason.
    saves->Load();
    auto save = saves->SaveData();
    EXPECT_EQ(save->GetToolAppearanceIndex(report_.skinTool), report_.skinIndex) << report_.skinTool;
    // A tool that is missing from the loaded save reads as 0 through the map's index operator, and
    // so fails against the raised level.
    EXPECT_EQ(Levels(*save)[report_.upgradedTool], report_.upgradedLevel) << report_.upgradedTool;
    EXPECT_EQ(save->GameDay(), report_.gameDayBefore + 1);
    EXPECT_EQ(save->BackgroundSpriteIndex(), report_.backgroundIndex);
    EXPECT_TRUE(save->PlayerVotedVersion().has_value());
    EXPECT_EQ(world_.World().Prefs().GetInt(UI::MainMenuViewMediator::VOITING_KEY), Voiting());
    return Require(VisitWorld::InMainMenu() && Active(kStartScreen), "the tour ends in the menu");
}

// ---- Helpers

bool MenuTour::ReloadMenu() {
    using Loader = Brenk::SceneManagement::SceneLoaderBase;
    // The old menu is still in, with its curtain up, when this returns. Waiting for the loading to
    // begin first keeps the second wait from being met by the old menu at once.
    Brenk::SceneLoader::SwitchToScene(Brenk::Scenes::main_menu);
    ++report_.menuLoads;
    // The loading starts with the next frame; the new menu is in once its curtain is up.
    if (!Require(StepUntil([] { return Loader::IsLoadingLevel(); }, 10), "the menu starts loading again")) return false;
    return Require(StepUntil([this] { return VisitWorld::InMainMenu() && world_.CurtainIn("Up"); }, 900), "the menu is loaded again");
}

// Steps before each look, so a click made just before has a frame to take effect. Without a
// curtain there is nothing to wait for, and running out of frames gives false.
bool MenuTour::WaitForCurtain(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_.harness.Step();
        auto* curtain = UI::Views::CurtainPanelView::Instance(world_.World());
        if (curtain == nullptr) return true;
        auto* group = curtain->GetGameObject().GetComponent<Engine::CanvasGroup>();
        // A clear curtain may still have an action waiting to run, so its transparency alone would
        // end the wait too early. A curtain without a group counts as clear.
        if (!curtain->HasPendingAction() && (group == nullptr || group->Alpha() == 0.0f)) return true;
    }
    return false;
}

// The first part of the path is looked up in the world and the rest below that object:
// "Canvas/Popups/VotingScreen" looks for "Popups/VotingScreen" under "Canvas". Without a slash the
// root itself is returned, and a missing root gives null.
Engine::GameObject* MenuTour::Find(const std::string& path) {
    const auto slash = path.find('/');
    Engine::GameObject* root = world_.World().FindObject(path.substr(0, slash));
    if (root == nullptr || slash == std::string::npos) return root;
    return root->Find(path.substr(slash + 1));
}

// Clicks the centre of the object as a player would, so whatever lies over that point may take the
// click. True means only that the object was shown; callers check the effect themselves.
bool MenuTour::Click(const std::string& path) {
    Engine::GameObject* o = Find(path);
    if (!Require(o != nullptr && o->ActiveInHierarchy(), "shown: " + path)) return false;
    world_.harness.Click(world_.CentreOf(*o));
    return true;
}

// A path that leads to nothing counts as not shown, the same as a hidden object, so the paths must
// follow the scene's names for the checks on closed screens to mean anything.
bool MenuTour::Active(const std::string& path) {
    Engine::GameObject* o = Find(path);
    return o != nullptr && o->ActiveInHierarchy();
}

// The gate must be on show. True means that a digit was clicked and the gate closed; whether the
// answer was accepted is for the caller to see from what opens next.
bool MenuTour::AnswerGate(bool right) {
    auto* gate = Find(kGate)->GetComponent<ParentalControlScreenView>();
    // A gate shown in this frame asks its question once it has started.
    if (!Require(StepUntil([gate] { return gate->GetMediator() != nullptr && gate->Answer() != 0; }, 10), "the gate asks its question"))
        return false;
    // The wrong digit is the next one, with 9 going round to 0, so an answer of 4 gives 5. It
    // never equals the answer and is always a digit a button can carry.
    const int digit = right ? gate->Answer() : (gate->Answer() + 1) % 10;
    for (auto* number : gate->Numbers())
        if (number->Value() == digit) {
            world_.harness.Click(world_.CentreOf(number->GetGameObject()));
            return Require(!Active(kGate), "a digit closes the gate");
        }
    return Require(false, "the gate shows the digit " + std::to_string(digit));
}

int MenuTour::Voiting() { return world_.World().Prefs().GetInt(UI::MainMenuViewMediator::VOITING_KEY, 0); }

std::vector<std::string> MenuTour::EventsSince(std::size_t mark) const {
    std::vector<std::string> names;
    for (std::size_t i = mark; i < world_.analytics->events.size(); ++i) names.push_back(world_.analytics->events[i].name);
    return names;
}

// Compares the whole list in order, so an extra event fails as surely as a missing one. Only names
// are compared, not parameters.
bool MenuTour::ExpectEvents(std::size_t mark, const std::vector<std::string>& expected, const char* screen) const {
    const auto seen = EventsSince(mark);
    EXPECT_EQ(seen, expected) << "analytics of " << screen;
    return seen == expected;
}

// Reports the failure and hands the result back, so a phase can leave with false. The ASSERT
// macros return without a value and would not compile in these functions.
bool MenuTour::Require(bool ok, const std::string& what) {
    if (!ok) ADD_FAILURE() << "menu tour: " << what;
    return ok;
}

}  // namespace VisitTesting
