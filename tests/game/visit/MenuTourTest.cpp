// The menu tour on a fresh save that holds five photos (two album pages), in the game started
// as the app starts it: every menu screen once, then what the tour left in the save, the visit
// counter and the analytics, in order.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "game/shell/PhotoFiles.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "game/state/ToySave.h"
#include "tests/game/menus/PanelsWorld.h"
#include "tests/game/treatment/VisitWorld.h"
#include "tests/game/visit/MenuTour.h"

using VisitTesting::MenuTour;
using VisitTesting::VisitWorld;

namespace {

constexpr int kPhotos = 5;

class MenuTourTest : public ::testing::Test, protected VisitWorld {
protected:
    ~MenuTourTest() override { DumpLogsOnFailure(); }

    // The photos a few visits would have taken: counted in the save, files in the persistent-data folder.
    void PreparePhotos() {
        auto saves = Saves();
        for (int i = 0; i < kPhotos; ++i) saves->SaveData()->IncreaseScreenshotsCount();
        saves->Save();
        for (int n = 1; n <= kPhotos; ++n) {
            const auto path = QuenbyKids::Molari::Core::PhotoFiles::PathOf(World().GetPaths(), n);
            std::filesystem::create_directories(path.parent_path());
            ASSERT_TRUE(Engine::AtomicFile::Write(path, MenuPanels::SmallPng()));
        }
    }
};

}  // namespace

TEST_F(MenuTourTest, EveryMenuScreenOpensOnceByItsControlAndLeavesItsMarkInTheSave) {
    ASSERT_TRUE(OpenMainMenu([this] { PreparePhotos(); }));
    ASSERT_FALSE(HasFailure());
    MenuTour tour(*this);
    const MenuTour::Report r = tour.Run();
    ASSERT_TRUE(r.completed);

    EXPECT_EQ(r.albumPhotos, (std::vector<int>{1, 2, 3, 4, 5}));
    // The run's first menu counted 1; the bonus day's load leaves it; the fifth load without a
    // bonus (the tour's fifth) finds 4 and shows the prompt.
    EXPECT_EQ(r.voitingBefore, 1);
    EXPECT_EQ(r.promptLoad, 5);
    EXPECT_EQ(r.menuLoads, 5);
    EXPECT_EQ(r.voitingAfter, 5);
    EXPECT_EQ(r.gameDayAfter, r.gameDayBefore + 1);

    // Each menu load after the first shows the patient choice ("pers_open").
    EXPECT_EQ(r.events, (std::vector<std::string>{
                            "pers_open", "daily_bonus_open", "daily_bonus_tap", "daily_bonus_take",                      // the bonus day
                            "daily_bonus_rewarded_1_tap", "daily_bonus_rewarded_1_cancel",                               // extra gifts
                            "daily_bonus_rewarded_1_tap", "daily_bonus_rewarded_1_take", "daily_bonus_rewarded_1_complete",
                            "pers_open", "pers_open", "pers_open", "pers_open",                                          // to the prompt
                            "setting_open", "album_open", "album_scroll", "album_close", "item_choose", "items_close",
                            "toys_open", "toys_close"}));

    // Read back from the store: the day's reward on a fresh streak, and the prize's and the gift's parts.
    Saves()->Load();
    auto save = Saves()->SaveData();
    EXPECT_EQ(save->DaysActiveInARow(), 1);
    EXPECT_EQ(save->Money(), 3 + 5);
    int parts = 0;
    for (const auto& toy : save->ToySaves()) parts += static_cast<int>(toy.PuzzleElements.size());
    EXPECT_EQ(parts, 2);
    EXPECT_EQ(save->VoteScreenShown(), 1);
    EXPECT_EQ(save->CustomizeOpened(), 1);
    EXPECT_EQ(save->SkinsChanged(), 1);
}
