// The whole game replayed headless, as CI runs it: a prepared save (enough cures to unlock every
// tool, a toy with every puzzle part), a seeded random source, and input aimed at where the
// scene's objects are. It plays whole visits on the main road, from the start screen to the end
// step, choosing each time the patient whose tools bring the cure kinds not yet played, until
// every kind has been played; every stage has a time limit, and one that overruns fails the run.
// Then the menu tour opens every menu screen once, and the run ends with the analytics in order,
// the save read back, the photo files and a log without errors.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ImageData.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "game/shell/DeveloperStart.h"
#include "game/state/GiftGenerator.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IPatientModel.h"
#include "game/state/IPlayerSave.h"
#include "game/state/IRandomSource.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToolConfigModel.h"
#include "game/state/IUpgradeSave.h"
#include "game/state/SeededRandomSource.h"
#include "game/state/ToySave.h"
#include "game/treatment/patients/PatientPortraitView.h"
#include "game/treatment/patients/SelectPatientScreenView.h"
#include "game/treatment/scene/ToyStepView.h"
#include "tests/game/visit/MenuTour.h"
#include "tests/game/visit/VisitPlayer.h"

namespace {

using namespace QuenbyKids::Molari;

// The prepared save's cures: the last tool to unlock needs six.
constexpr int kPreparedCures = 6;
// The toy whose parts the prepared save holds, so the first toy step assembles it.
constexpr const char* kPuzzleToy = "toy_duck";
constexpr int kPuzzleParts = 3;
constexpr std::uint32_t kSeed = 7;
constexpr int kMaxVisits = 6;

// What the cures must have played, each at least once over the visits.
enum class Kind { ChainHold, Scrub, SwipeBack, Smell, Animated, MicrobeGame, UlcerGame };
const std::map<Kind, const char*> kKindNames{{Kind::ChainHold, "hold with a chain tool"}, {Kind::Scrub, "scrub"},
                                             {Kind::SwipeBack, "swipe with the tooth put back"}, {Kind::Smell, "dodging smell"},
                                             {Kind::Animated, "animated stage"}, {Kind::MicrobeGame, "microbe mini-game"},
                                             {Kind::UlcerGame, "ulcer mini-game"}};
// The tools that bring each kind (a chain tool comes with the first tool of its chain).
const std::map<std::string, std::vector<Kind>> kToolKinds{
    {"drill", {Kind::ChainHold}},  {"scraper", {Kind::Scrub, Kind::ChainHold}}, {"toothbrush", {Kind::Scrub}},
    {"puller", {Kind::SwipeBack}}, {"vacuum", {Kind::Smell}},                   {"tweezers", {Kind::Animated}},
    {"magnifier", {Kind::MicrobeGame}}, {"laser", {Kind::UlcerGame}}};
// The kind a cure with the tool plays (the chain's second tool plays the chain).
const std::map<std::string, Kind> kPlayedKind{{"filler", Kind::ChainHold},   {"polisher", Kind::ChainHold}, {"toothbrush", Kind::Scrub},
                                              {"scraper", Kind::Scrub},      {"puller", Kind::SwipeBack},   {"vacuum", Kind::Smell},
                                              {"tweezers", Kind::Animated},  {"magnifier", Kind::MicrobeGame},
                                              {"laser", Kind::UlcerGame}};
// Tools whose cure the replay cannot play yet.
const std::set<std::string> kUnplayable{};

class WholeGameReplayTest : public ::testing::Test, protected VisitTesting::VisitPlayer {
protected:
    WholeGameReplayTest() {
        // The game's own developer start prepares the save with the cures that unlock every tool.
        Core::DeveloperStart::RequestCures(kPreparedCures);
        preferredPuzzle_ = kPuzzleToy;
        roadSeed_ = kSeed;
    }
    ~WholeGameReplayTest() override { Core::DeveloperStart::Clear(); }

    // ---- The prepared save and the seeded game, before the menu loads
    void Prepare() {
        auto save = Saves()->SaveData();
        EXPECT_EQ(save->TotalCures(), kPreparedCures) << "the prepared save";
        for (int part = 0; part < kPuzzleParts; ++part) save->AddToyPuzzlePart(kPuzzleToy, part);
        Saves()->Save();
        Game()->Injection()
            .Bind<Core::Services::IRandomSource>()
            .ToValue(std::shared_ptr<Core::Services::IRandomSource>(std::make_shared<Core::Services::SeededRandomSource>(kSeed)))
            .CrossContext();
    }
    // The race's gifts, drawn from a device seed in the game, come from the replay's seed instead.
    bool SeedTheGifts() {
        auto& binder = Game()->Injection();
        if (!StepUntil([&] { return binder.HasBinding<Core::Config::IMolariGameConfig>(); }, 300)) return false;
        auto gifts = std::make_shared<Core::Services::GiftGenerator>(std::make_shared<Core::Services::SeededRandomSource>(kSeed));
        binder.InjectInto(*gifts);
        binder.Bind<Core::Services::IGiftGenerator>().ToValue(std::shared_ptr<Core::Services::IGiftGenerator>(gifts)).CrossContext();
        return true;
    }
    // ---- The menu: the patient whose tools bring the most kinds still to play
    static std::set<Kind> KindsOf(const Core::Models::IPatientModel& patient) {
        std::set<Kind> kinds;
        for (const auto& tool : patient.Tools()) {
            if (kUnplayable.count(tool->Name()) != 0) return {};
            if (auto it = kToolKinds.find(tool->Name()); it != kToolKinds.end()) kinds.insert(it->second.begin(), it->second.end());
        }
        return kinds;
    }
    std::size_t PickPatient(UI::Views::SelectPatientScreenView& screen) {
        std::size_t best = screen.Portraits().size();
        std::size_t bestNew = 0;
        for (std::size_t i = 0; i < screen.Portraits().size(); ++i) {
            std::size_t fresh = 0;
            for (Kind k : KindsOf(*screen.Portraits()[i]->Patient())) fresh += played_.count(k) == 0 ? 1 : 0;
            if (fresh > bestNew) {
                bestNew = fresh;
                best = i;
            }
        }
        return best;
    }
    // The visit with the patient that brings the most kinds still to play; then what it played.
    void PlayNextVisit() {
        UI::Views::SelectPatientScreenView* screen = ShowPatientChoice();
        ASSERT_NE(screen, nullptr);
        const std::size_t pick = PickPatient(*screen);
        ASSERT_LT(pick, screen->Portraits().size()) << "no patient brings a kind still to play";
        const std::set<Kind> kinds = KindsOf(*screen->Portraits()[pick]->Patient());
        curesPlayed_.clear();
        PlayVisit(pick);
        if (HasFatalFailure()) return;
        for (const auto& tool : curesPlayed_)
            if (auto it = kPlayedKind.find(tool); it != kPlayedKind.end()) played_.insert(it->second);
        for (Kind k : kinds) EXPECT_EQ(played_.count(k), 1u) << kKindNames.at(k) << " was to be played";
    }

    std::set<Kind> played_;
};

TEST_F(WholeGameReplayTest, VisitsOnTheMainRoadUntilEveryCureKindIsPlayed) {
    ASSERT_TRUE(OpenMainMenu([this] { Prepare(); }));
    ASSERT_TRUE(SeedTheGifts());
    while (played_.size() < kKindNames.size() && visits_ < kMaxVisits) {
        SCOPED_TRACE("visit " + std::to_string(visits_ + 1));
        PlayNextVisit();
        if (HasFatalFailure()) return;
    }
    for (const auto& [kind, name] : kKindNames) EXPECT_EQ(played_.count(kind), 1u) << name << " is played";
    EXPECT_TRUE(sawSmell_ && smellDodged_) << "the cloud dodged and the tool followed it";
    EXPECT_GE(microbeGames_, 1);
    EXPECT_GE(ulcerGames_, 1);
    EXPECT_EQ(homePopups_, 1);
    EXPECT_GE(laneChanges_, 1);
    EXPECT_EQ(wrongPlates_, 1);
    EXPECT_GE(rightPlates_, 1);
    EXPECT_GE(Count("race_springboard_take"), 1) << "a springboard was taken";
    EXPECT_GE(collected_, 1);
    ASSERT_FALSE(assembled_.empty());
    EXPECT_EQ(assembled_.front(), kPuzzleToy) << "the prepared toy is assembled first";
    EXPECT_TRUE(mopped_);
    EXPECT_GE(bubblesPopped_, 3 * visits_);
    EXPECT_GE(garbage_, 3 * visits_);

    // Then every menu screen once; the tour draws from the fixture's script again.
    Game()->Injection()
        .Bind<Core::Services::IRandomSource>()
        .ToValue(std::shared_ptr<Core::Services::IRandomSource>(random))
        .CrossContext();
    const std::size_t tourStart = analytics->events.size();
    VisitTesting::MenuTour tour(*this);
    const VisitTesting::MenuTour::Report r = tour.Run();
    ASSERT_TRUE(r.completed);
    std::vector<int> photoNumbers;
    for (int n = 1; n <= photos_; ++n) photoNumbers.push_back(n);
    EXPECT_EQ(r.albumPhotos, photoNumbers) << "the album shows the visits' photos";
    ExpectInOrder(tourStart, {"daily_bonus_open", "daily_bonus_rewarded_1_cancel", "daily_bonus_rewarded_1_take", "setting_open",
                              "album_open", "album_close", "item_choose", "items_close", "toys_open", "toys_close"});

    // The save, read back from the store.
    Saves()->Load();
    auto save = Saves()->SaveData();
    EXPECT_EQ(save->GetToolAppearanceIndex(r.skinTool), r.skinIndex) << r.skinTool;
    int level = 0;
    for (const auto& upgrade : save->Upgrades())
        if (upgrade->ToolName() == r.upgradedTool) level = upgrade->Level();
    EXPECT_EQ(level, r.upgradedLevel) << r.upgradedTool;
    EXPECT_EQ(save->GameDay(), r.gameDayAfter);
    EXPECT_EQ(r.gameDayAfter, r.gameDayBefore + 1);
    EXPECT_EQ(World().Prefs().GetInt("voiting", 0), r.voitingAfter);
    EXPECT_GT(r.voitingAfter, r.voitingBefore);
    EXPECT_EQ(save->TotalCures(), kPreparedCures + visits_);
    EXPECT_EQ(save->ScreenshotsCount(), photos_);
    EXPECT_EQ(photos_, visits_);
    EXPECT_GE(reveals_, 1);
    for (const auto& name : assembled_) {
        const Saving::ToySave* toy = save->GetToySave(name);
        ASSERT_NE(toy, nullptr) << name;
        EXPECT_TRUE(toy->IsCombined) << name;
    }
    for (int n = 1; n <= photos_; ++n) {
        std::ifstream file(World().GetPaths().persistentData / UI::Views::ToyStepView::PhotoFileName(n), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        int width = 0, height = 0;
        EXPECT_TRUE(Engine::ImageData::ReadPngSize(bytes, width, height)) << "photo " << n << " is a PNG";
        EXPECT_EQ(width, World().GetScreen().Width());
    }
    // Across the visits: the springboard, the wrong figure before the right one, the loupe's game, the puzzle.
    ExpectInOrder(0, {"race_springboard_see", "race_springboard_take"});
    ExpectInOrder(0, {"race_figure_see", "race_figure_choose_wrong", "race_figure_choose_right"});
    ExpectInOrder(0, {"mouth_loupe", "mouth_loupe_complete"});
    // Both mini-games log the loupe's pair, once a game.
    EXPECT_EQ(Count("mouth_loupe"), microbeGames_ + ulcerGames_);
    EXPECT_EQ(Count("mouth_loupe_complete"), microbeGames_ + ulcerGames_);
    ExpectInOrder(0, {"reward_toy_open", "reward_toy_build", "reward_toy_choose"});

    // Nothing went wrong on the way.
    for (const auto& line : harness.Logs().Lines())
        EXPECT_TRUE(line.level != Engine::LogLevel::Error && line.level != Engine::LogLevel::Exception) << line.text;
}

}  // namespace
