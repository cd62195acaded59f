// The conveyor screen in the shipped main menu, reached as a player reaches it: play, a
// portrait, the conveyor a second later. Its lists (saved skins, configuration order),
// the order of its events and sounds, the checklist, the skip button, the end of the belt
// with and without the ads switch, and going back to choose again.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/StreamGroup.h"
#include "game/shell/InterstitialAdsOffer.h"
#include "game/state/IPatientModel.h"
#include "game/state/IPlayerSave.h"
#include "game/state/IRemoteConfigModel.h"
#include "game/state/IToolConfigModel.h"
#include "game/state/IToolsConfigModel.h"
#include "game/treatment/conveyor/CheckerItemView.h"
#include "tests/game/treatment/VisitWorld.h"

namespace {

using Brenk::AudioController;
using Brenk::StreamGroup;
using QuenbyKids::Molari::Core::Models::IRemoteConfigModel;
using QuenbyKids::Molari::Core::Models::RemoteContentType;
using QuenbyKids::Molari::UI::Views::LineItem;
using QuenbyKids::Molari::UI::Views::LineView;
using SpritePtr = LineView::SpritePtr;
using VisitTesting::VisitWorld;

// The built-in remote values with the two ad switches the conveyor reads set by the test.
class SwitchedRemote final : public IRemoteConfigModel {
public:
    // Wraps the model bound until now and passes on to it, unchecked, what the two switches do not
    // answer, so inner must not be null.
    explicit SwitchedRemote(std::shared_ptr<IRemoteConfigModel> inner) : inner_(std::move(inner)) {}
    // Both switches start on and are read at each call, so a test can flip them after the model is
    // bound.
    bool afterConveyor = true;
    bool onGoHome = true;
    float TimeForWheelCloseButton() const override { return inner_->TimeForWheelCloseButton(); }
    std::span<const RemoteContentType> PatientContentTypes() const override { return inner_->PatientContentTypes(); }
    std::span<const RemoteContentType> VehicleContentTypes() const override { return inner_->VehicleContentTypes(); }
    float CooldownMinutes() const override { return inner_->CooldownMinutes(); }
    float VehicleCooldownMinutes() const override { return inner_->VehicleCooldownMinutes(); }
    float RewardAdsAwaitTime() const override { return inner_->RewardAdsAwaitTime(); }
    bool IsParentControl() const override { return inner_->IsParentControl(); }
    bool ShowAdsBeforeRunner() const override { return inner_->ShowAdsBeforeRunner(); }
    bool ShowAdsAfterRunner() const override { return inner_->ShowAdsAfterRunner(); }
    // Answered from the test's own switch, as is the go-home one below; the wrapped model is not
    // asked.
    bool ShowAdsAfterConveyor() const override { return afterConveyor; }
    bool ShowAdsAfterHeal() const override { return inner_->ShowAdsAfterHeal(); }
    bool ShowAdsAfterPuzzle() const override { return inner_->ShowAdsAfterPuzzle(); }
    bool ShowAdsAfterPhoto() const override { return inner_->ShowAdsAfterPhoto(); }
    bool ShowAdsOnGoHome() const override { return onGoHome; }
    bool ShowAdsAfterGame() const override { return inner_->ShowAdsAfterGame(); }
    bool IsRewardSkinsClosed() const override { return inner_->IsRewardSkinsClosed(); }
    bool IsInterstitialsShowOnFirstGameRun() const override { return inner_->IsInterstitialsShowOnFirstGameRun(); }
    bool IsLocalNotificationsEnabled() const override { return inner_->IsLocalNotificationsEnabled(); }
    bool IsBannerEnabled() const override { return inner_->IsBannerEnabled(); }

private:
    std::shared_ptr<IRemoteConfigModel> inner_;
};

// Runs the shipped menu and its conveyor through the shared visit helpers. Each test opens the
// patient choice first, then picks a portrait, and reads the result from the view positions, the
// sounds playing and the events counted.
class ConveyorScreenTest : public ::testing::Test, protected VisitWorld {
protected:
    ~ConveyorScreenTest() override {
        // The lock is shared and outlives the world, so a test that opened the offer must not
        // leave it open for the next one.
        Brenk::SceneManagement::InterstitialAdsOffer::SetUnlocked(false);
        DumpLogsOnFailure();
    }

    // The menu with the switchable remote values, up to the patient choice.
    void OpenChoice() {
        ASSERT_TRUE(OpenMainMenu([this] {
            auto& binder = Game()->Injection();
            // The wrapper takes the bound model before its own binding replaces it. The order
            // matters, because after the Bind a Get would return the wrapper.
            remote = std::make_shared<SwitchedRemote>(binder.Get<IRemoteConfigModel>());
            binder.Bind<IRemoteConfigModel>().ToValue(std::shared_ptr<IRemoteConfigModel>(remote)).CrossContext();
        }));
        ASSERT_NE(OpenPatientChoice(), nullptr);
    }

    QuenbyKids::Molari::Core::PatientModelPtr PatientAt(std::size_t index) { return PatientScreen()->Portraits()[index]->Patient(); }

    // Height of the skip button: 30 while it waits above the edge, -25 once it has slid in.
    float SkipY() { return Conveyor()->SkipButton()->GetTransform().LocalPosition().y; }
    float ChecklistY() { return Belt()->CheckerContainer()->GetTransform().LocalPosition().y; }

    std::shared_ptr<SwitchedRemote> remote;
};

TEST_F(ConveyorScreenTest, TheNeedfulPicturesAreThePatientsToolsAtTheirSavedSkinsInConfigurationOrder) {
    OpenChoice();
    const auto patient = PatientAt(0);
    ASSERT_GE(patient->Tools().size(), 2u);
    auto tools = Game()->Injection().Get<QuenbyKids::Molari::Core::Config::IToolsConfigModel>();
    // Saved skins 2, 0 and then 1 in configuration order (the last skin where a tool has fewer),
    // kept by a write before the conveyor reads them.
    auto save = Saves()->SaveData();
    // Expected lists, built by walking the tools in configuration order: one picture for each tool
    // of the patient, every skin of the other tools.
    std::vector<SpritePtr> needful;
    std::vector<SpritePtr> distractors;
    // The nth tool of the patient takes the nth number, so the array allows for five of them. A
    // tool with two skins that should get 2 takes min(2, 1) = 1, its last.
    const std::size_t wanted[] = {2, 0, 1, 1, 1};
    std::size_t nth = 0;
    for (const auto& tool : tools->Tools()) {
        const auto mine = patient->Tools();
        if (std::find(mine.begin(), mine.end(), tool) == mine.end()) {
            for (const auto& skin : tool->Skins()) distractors.push_back(skin.SmallSprite.asset);
            continue;
        }
        ASSERT_FALSE(tool->Skins().empty()) << tool->Name();
        const std::size_t skin = std::min(wanted[nth++], tool->Skins().size() - 1);
        save->AddAppearanceSave(tool->Name(), static_cast<std::int32_t>(skin));
        needful.push_back(tool->Skins()[skin].SmallSprite.asset);
    }
    Saves()->Save();
    // Equal counts prove that each tool of the patient was met in the configuration, so no
    // expected picture is lacking.
    ASSERT_EQ(needful.size(), patient->Tools().size());

    LineView* belt = ChoosePatient(0);
    ASSERT_NE(belt, nullptr);
    // Comparing whole vectors checks the order too, and the checklist slots must follow the same
    // order.
    EXPECT_EQ(belt->NeedfulItems(), needful);
    EXPECT_EQ(belt->AvailibleItems(), distractors);
    auto slots = belt->CheckerItems();
    ASSERT_EQ(slots.size(), needful.size());
    for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i]->Image()->GetSprite(), needful[i]) << i;
}

// A saved skin the tool does not have (an older save) shows the tool's first skin.
TEST_F(ConveyorScreenTest, ASavedSkinBeyondTheToolsSkinsShowsItsFirstSkin) {
    OpenChoice();
    const auto patient = PatientAt(0);
    const auto& tool = patient->Tools()[0];
    // Index 9 stands for a skin the tool lacks. The result differs from the test above, which
    // clamps its own index before saving: the belt goes to skin 0, not to the last one.
    Saves()->SaveData()->AddAppearanceSave(tool->Name(), 9);
    Saves()->Save();
    LineView* belt = ChoosePatient(0);
    ASSERT_NE(belt, nullptr);
    const auto& needful = belt->NeedfulItems();
    EXPECT_NE(std::find(needful.begin(), needful.end(), tool->Skins()[0].SmallSprite.asset), needful.end());
    EXPECT_EQ(needful.size(), patient->Tools().size());
}

TEST_F(ConveyorScreenTest, OpeningGoesBehindTheCurtainThenTheIntroTheHumAndTheBeltAndTheChecklistAfterTheIntro) {
    OpenChoice();
    // With the offer unlocked the opening does ask for an interstitial; none can be shown here, so
    // the failure line in the log is the sign that it was asked.
    Brenk::SceneManagement::InterstitialAdsOffer::SetUnlocked(true);
    const auto patient = PatientAt(1);
    // The portrait is clicked directly, so that the moments between the tap and the raised curtain
    // can be looked at one by one.
    ClickOn(PatientScreen()->Portraits()[1]->GetGameObject());
    ASSERT_TRUE(StepUntil([this] { return Count(PatientAt(1)->AssetKey() + "_start") == 1; }));
    auto* group = Conveyor()->GetGameObject().GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha(), 0.0f) << "transparent until the curtain is down";
    EXPECT_EQ(Last(patient->AssetKey() + "_start")->Pers(), patient->AssetKey());
    EXPECT_TRUE(harness.Logs().Contains("Show Interstitial failed")) << "an interstitial was asked for";

    // The screen has to be opaque as soon as the curtain starts to lift, so Raising counts as well
    // as Up.
    ASSERT_TRUE(StepUntil([this] { return CurtainIn("Raising") || CurtainIn("Up"); }));
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(Count("items_play"), 0) << "the belt waits a second";
    EXPECT_TRUE(Belt()->Items().empty());
    // 1.05 s get just past the one-second wait, after which the event, the intro, the hum and the
    // first item come together.
    harness.StepSeconds(1.05f);
    EXPECT_EQ(Count("items_play"), 1);
    EXPECT_EQ(Last("items_play")->Pers(), patient->AssetKey());
    EXPECT_TRUE(AudioController::IsSoundPlaying("2298", StreamGroup::VOICE));
    EXPECT_TRUE(AudioController::IsSoundPlaying("631", StreamGroup::FX));
    EXPECT_EQ(Belt()->Items().size(), 1u) << "the first item at once";
    EXPECT_FLOAT_EQ(ChecklistY(), LineView::PANEL_WAITING_Y);
    EXPECT_FLOAT_EQ(SkipY(), 30.0f);

    // About 1.25 s after its start the intro still holds the checklist back; a second later it is
    // over and the slide is done as well.
    harness.StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(ChecklistY(), LineView::PANEL_WAITING_Y) << "still waiting for the intro's end";
    harness.StepSeconds(1.0f);
    EXPECT_FALSE(AudioController::IsSoundPlaying("2298", StreamGroup::VOICE));
    EXPECT_FLOAT_EQ(ChecklistY(), LineView::PANEL_SHOWN_Y) << "slid in after the intro";
}

TEST_F(ConveyorScreenTest, ARightPickStopsTheVoicesAndPraisesAWrongOneLeavesThemAndTheFirstRightPickSlidesTheChecklistIn) {
    OpenChoice();
    LineView* belt = ChoosePatient(0);
    ASSERT_NE(belt, nullptr);
    ASSERT_TRUE(StepUntil([&] { return AudioController::IsSoundPlaying("2298", StreamGroup::VOICE); }, 120));

    // A distractor comes first: a wrong pick keeps the intro going.
    LineItem* wrong = belt->Items().front();
    // A negative index marks an item that is not on the patient's list; the needful ones carry 0
    // or more.
    ASSERT_LT(wrong->Index(), 0);
    wrong->OnPointerClick(Engine::PointerEventData{});
    EXPECT_EQ(Count("items_choose_wrong"), 1);
    EXPECT_EQ(Last("items_choose_wrong")->Pers(), Game()->CurrentPatient->AssetKey());
    EXPECT_TRUE(AudioController::IsSoundPlaying("731", StreamGroup::VOICE));
    // The remark on the wrong pick plays over the intro, not in its place, so both voices are
    // heard at once.
    EXPECT_TRUE(AudioController::IsSoundPlaying("2298", StreamGroup::VOICE));

    // The needful item comes at 4 s, while the intro may still play: picking it stops every voice line.
    ASSERT_TRUE(StepUntil([&] {
        auto items = belt->Items();
        return std::any_of(items.begin(), items.end(), [](LineItem* i) { return i->Index() >= 0; });
    }, 400));
    AudioController::PlayVoice("2298");  // the intro again, as if it had not ended
    // Clicking one needful item and leaving the loop keeps the count of right picks at exactly
    // one.
    for (auto* item : belt->Items())
        if (item->Index() >= 0) {
            item->OnPointerClick(Engine::PointerEventData{});
            break;
        }
    EXPECT_EQ(Count("items_choose_right"), 1);
    EXPECT_FALSE(AudioController::IsSoundPlaying("2298", StreamGroup::VOICE));
    EXPECT_FALSE(AudioController::IsSoundPlaying("731", StreamGroup::VOICE));
    // The praise is one of three lines, and which one is not fixed here, so any of them will do.
    const bool praised = AudioController::IsSoundPlaying("297", StreamGroup::VOICE) ||
                         AudioController::IsSoundPlaying("539", StreamGroup::VOICE) ||
                         AudioController::IsSoundPlaying("1042", StreamGroup::VOICE);
    EXPECT_TRUE(praised);
    // The intro was cut short, so the checklist has no end of it to wait for; 0.6 s are enough for
    // the slide.
    harness.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(ChecklistY(), LineView::PANEL_SHOWN_Y);
}

// One run of the belt's end: the remote switch and the pause it should cause.
struct EndCase {
    const char* what;
    bool adsAfterConveyor;
    float delay;  // seconds of game time from the curtain down to the switch
};

TEST(ConveyorScreenEndTest, AllCollectedWritesTheSaveAndGoesToTheRaceBehindTheCurtainAfterTheAdsDelayOrAtOnce) {
    const EndCase cases[] = {{"ads after the conveyor on", true, 0.1f}, {"off", false, 0.0f}};
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        VisitWorld w;
        std::shared_ptr<SwitchedRemote> switched;
        ASSERT_TRUE(w.OpenMainMenu([&] {
            auto& binder = w.Game()->Injection();
            switched = std::make_shared<SwitchedRemote>(binder.Get<IRemoteConfigModel>());
            switched->afterConveyor = c.adsAfterConveyor;
            binder.Bind<IRemoteConfigModel>().ToValue(std::shared_ptr<IRemoteConfigModel>(switched)).CrossContext();
        }));
        ASSERT_NE(w.OpenPatientChoice(), nullptr);
        ASSERT_NE(w.ChoosePatient(0), nullptr);
        // An unsaved change: written only by the end of the belt.
        w.Saves()->SaveData()->SetMoney(77);

        ASSERT_TRUE(w.CollectAll());
        // Completion comes when the last flight lands, two seconds after the tap.
        ASSERT_TRUE(w.StepUntil([&] { return !w.CurtainIn("Up"); }, 200));
        EXPECT_FALSE(AudioController::IsSoundPlaying("631", StreamGroup::FX)) << "the hum stops";
        EXPECT_TRUE(AudioController::IsSoundPlaying("46", StreamGroup::VOICE) || AudioController::IsSoundPlaying("577", StreamGroup::VOICE));
        // Loading again replaces the data in memory with what was stored, so 77 can come back only
        // if the end of the belt saved it.
        w.Saves()->Load();
        EXPECT_EQ(w.Saves()->SaveData()->Money(), 77) << "the save was written";

        ASSERT_TRUE(w.StepUntil([&] { return w.CurtainIn("Down"); }, 120));
        // The pause is measured in game time from the first frame seen with the curtain down to
        // the first one seen loading.
        const double down = w.World().GetTime().time;
        ASSERT_TRUE(w.StepUntil([] { return Brenk::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 60));
        const double waited = w.World().GetTime().time - down;
        EXPECT_EQ(Brenk::SceneManagement::SceneLoaderBase::GetTargetSceneName(), "runner");
        // The margin of 0.05 s allows for whole frames and still keeps the two cases apart: 0.1 s
        // may read 0.05 to 0.15, no delay at most 0.05.
        EXPECT_NEAR(waited, c.delay, 0.05);
        EXPECT_TRUE(w.CurtainIn("Down")) << "the curtain does not rise";
        w.DumpLogsOnFailure();
    }
}

TEST_F(ConveyorScreenTest, TheSkipButtonComesInAfterItsTimeAndEndsTheBeltLikeTheLastPick) {
    OpenChoice();
    ASSERT_NE(ChoosePatient(0), nullptr);
    const float out = Conveyor()->TimeToOut();
    EXPECT_FLOAT_EQ(out, 45.0f);
    // 44.5 s are still short of the 45; another 1.2 s make 45.7 s and leave time for the slide.
    harness.StepSeconds(out - 0.5f);
    EXPECT_FLOAT_EQ(SkipY(), 30.0f) << "waiting above the edge";
    harness.StepSeconds(1.2f);
    EXPECT_NEAR(SkipY(), -25.0f, 0.01f);
    harness.StepSeconds(0.5f);
    EXPECT_GT(Conveyor()->SkipButton()->GetTransform().LocalScale().x, 1.0f) << "pulsing";

    // As with the last pick, an unsaved amount is the proof: it survives the reload only if the
    // skip wrote the save.
    Saves()->SaveData()->SetMoney(41);
    ClickOn(*Conveyor()->SkipButton());
    EXPECT_LT(Belt()->CheckedItemIndexes().size(), Belt()->CheckerItems().size()) << "skipped, not collected";
    EXPECT_FALSE(AudioController::IsSoundPlaying("631", StreamGroup::FX));
    Saves()->Load();
    EXPECT_EQ(Saves()->SaveData()->Money(), 41);
    ASSERT_TRUE(StepUntil([] { return Brenk::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 120));
    EXPECT_EQ(Brenk::SceneManagement::SceneLoaderBase::GetTargetSceneName(), "runner");
}

TEST_F(ConveyorScreenTest, BackReturnsToThePatientChoiceAndTheNextChoiceRunsAFreshBelt) {
    OpenChoice();
    ASSERT_NE(ChoosePatient(0), nullptr);
    harness.StepSeconds(50.0f);  // the skip button is in, the intro is long over
    ASSERT_NEAR(SkipY(), -25.0f, 0.01f);

    // The back key finds the screen by its name.
    harness.PressKey(Engine::Key::Escape);
    // The wait covers both the popup being gone and the curtain being up again, because the
    // patient choice is used right after.
    ASSERT_TRUE(StepUntil([this] { return World().FindObject("Canvas/Popups/ConvStep") == nullptr && CurtainIn("Up"); }, 120));
    EXPECT_FALSE(AudioController::IsSoundPlaying("631", StreamGroup::FX));
    EXPECT_NE(World().FindObject("Canvas/SelectPatientScreen"), nullptr) << "the patient choice is underneath";
    EXPECT_TRUE(Belt()->CheckerItems().empty()) << "the hidden belt keeps no slots";

    const auto other = PatientAt(3);
    LineView* belt = ChoosePatient(3);
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(Game()->CurrentPatient.get(), other.get());
    EXPECT_EQ(Count(other->AssetKey() + "_start"), 1) << "the second opening runs through the view's signal";
    EXPECT_EQ(belt->CheckerItems().size(), other->Tools().size());
    EXPECT_TRUE(belt->CheckedItemIndexes().empty());
    EXPECT_FLOAT_EQ(SkipY(), 30.0f) << "the skip button waits again";
    // 43.5 s after the new choice the button is still out. Had the 50 s of the first visit been
    // counted on, it would be in by now.
    harness.StepSeconds(Conveyor()->TimeToOut() - 1.5f);
    EXPECT_FLOAT_EQ(SkipY(), 30.0f);
}

}  // namespace

namespace {

// Without the start-up's tools record the screen opens on an empty belt and only back leaves it.
TEST_F(ConveyorScreenTest, WithoutAToolsConfigurationTheBeltStaysEmptyAndBackStillLeaves) {
    OpenChoice();
    // The record is taken away after the menu is open and before the portrait is tapped, so only
    // the conveyor has to do without it.
    Game()->Injection().Unbind<QuenbyKids::Molari::Core::Config::IToolsConfigModel>();
    ClickOn(PatientScreen()->Portraits()[0]->GetGameObject());
    ASSERT_TRUE(StepUntil([this] { return World().FindObject("Canvas/Popups/ConvStep") != nullptr && CurtainIn("Up"); }, 300));
    harness.StepSeconds(2.0f);
    // The missing record is reported as an error in the log; the belt, the checklist, the play
    // event and the hum all stay away.
    EXPECT_TRUE(harness.Logs().Contains("ToolsConfig is null", Engine::LogLevel::Error));
    EXPECT_TRUE(Belt()->Items().empty());
    EXPECT_TRUE(Belt()->CheckerItems().empty());
    EXPECT_EQ(Count("items_play"), 0);
    EXPECT_FALSE(AudioController::IsSoundPlaying("631", StreamGroup::FX));

    harness.PressKey(Engine::Key::Escape);
    EXPECT_TRUE(StepUntil([this] { return World().FindObject("Canvas/Popups/ConvStep") == nullptr && CurtainIn("Up"); }, 120));
}

}  // namespace

namespace {

// Counts the log lines a failed interstitial leaves. In these tests a request ends in such a line,
// so the number of lines stands for the number of requests.
int InterstitialAsks(VisitWorld& w) {
    int n = 0;
    for (const auto& line : w.harness.Logs().Lines())
        if (line.text.find("Show Interstitial failed") != std::string::npos) ++n;
    return n;
}

// Back asks for an interstitial behind the curtain only while the go-home switch is on and the offer unlocked.
TEST(ConveyorScreenBackTest, BackAsksForAnInterstitialOnlyWithTheGoHomeSwitchOnAndTheOfferUnlocked) {
    // Each of the last two cases closes just one of the two gates, which shows that either one
    // alone is enough to stop the request.
    const struct {
        const char* what;
        bool onGoHome;
        bool unlocked;
        int asks;
    } cases[] = {{"switch on, unlocked", true, true, 1}, {"switch off", false, true, 0}, {"locked", true, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VisitWorld w;
        std::shared_ptr<SwitchedRemote> switched;
        ASSERT_TRUE(w.OpenMainMenu([&] {
            auto& binder = w.Game()->Injection();
            switched = std::make_shared<SwitchedRemote>(binder.Get<IRemoteConfigModel>());
            switched->onGoHome = c.onGoHome;
            binder.Bind<IRemoteConfigModel>().ToValue(std::shared_ptr<IRemoteConfigModel>(switched)).CrossContext();
        }));
        ASSERT_NE(w.OpenPatientChoice(), nullptr);
        ASSERT_NE(w.ChoosePatient(0), nullptr);
        // Set after the patient is chosen, because opening the conveyor also asks when the offer
        // is unlocked; this keeps that request out of the count.
        Brenk::SceneManagement::InterstitialAdsOffer::SetUnlocked(c.unlocked);
        const int before = InterstitialAsks(w);
        w.harness.PressKey(Engine::Key::Escape);
        ASSERT_TRUE(w.StepUntil([&] { return w.World().FindObject("Canvas/Popups/ConvStep") == nullptr; }, 120));
        w.harness.Step(2);
        EXPECT_EQ(InterstitialAsks(w) - before, c.asks);
        // The next case opens its menu in the same process, so the shared lock is closed again
        // here.
        Brenk::SceneManagement::InterstitialAdsOffer::SetUnlocked(false);
        w.DumpLogsOnFailure();
    }
}

}  // namespace
