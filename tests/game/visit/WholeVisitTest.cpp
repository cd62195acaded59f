// One whole visit of the shipped game in a single World, as a new player takes it: the main
// menu's play button, the first portrait, the belt's pictures, the race with its lane buttons and
// gifts, the treatment by touch, the toy and its photo, the clean room, the end step, and the main
// menu again, with the visit counted in the save.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/content/ImageData.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Paths.h"
#include "game/shell/MainGameContext.h"
#include "game/state/IPatientModel.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "game/state/TimeStamp.h"
#include "game/treatment/patients/PatientPortraitView.h"
#include "game/treatment/patients/SelectPatientScreenView.h"
#include "game/treatment/scene/ToyStepView.h"
#include "tests/game/visit/VisitPlayer.h"

namespace {

using namespace QuenbyKids::Molari;

class WholeVisitTest : public ::testing::Test, protected VisitTesting::VisitPlayer {
protected:
    // The second vehicle meets gifts on the first road.
    WholeVisitTest() { firstVehicle_ = 1; }
};

TEST_F(WholeVisitTest, FromTheMainMenuThroughTheBeltTheRaceAndTheTreatmentBackToTheMainMenu) {
    ASSERT_TRUE(OpenMainMenu());
    const int curesBefore = Saves()->SaveData()->TotalCures();
    const int photosBefore = Saves()->SaveData()->ScreenshotsCount();
    const int sessionsBefore = Game()->GameSessions;

    // The first portrait, whatever its tools.
    auto* screen = ShowPatientChoice();
    ASSERT_NE(screen, nullptr);
    const Core::PatientModelPtr patient = screen->Portraits().front()->Patient();
    ASSERT_FALSE(patient->Tools().empty());
    PlayVisit(0);
    if (HasFatalFailure()) return;

    // Every needful tool was picked on the belt, and the race was a whole one.
    EXPECT_EQ(Count("items_choose_right"), static_cast<int>(patient->Tools().size()));
    EXPECT_TRUE(harness.Logs().Contains("Runner finished completely"));
    EXPECT_FALSE(hints_.empty()) << "a new player is shown the lane buttons";
    EXPECT_GE(collected_, 1) << "steering collects gifts";
    EXPECT_GE(reveals_, 1) << "the gifts are revealed";
    EXPECT_GE(static_cast<int>(curesPlayed_.size()), static_cast<int>(patient->Tools().size())) << "each tool cured something";
    EXPECT_GE(garbage_, 3);

    // The photo is a screen-sized PNG.
    const int photo = Saves()->SaveData()->ScreenshotsCount();
    EXPECT_EQ(photo, photosBefore + 1);
    std::ifstream file(World().GetPaths().persistentData / UI::Views::ToyStepView::PhotoFileName(photo), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    int width = 0, height = 0;
    ASSERT_TRUE(Engine::ImageData::ReadPngSize(bytes, width, height)) << "the photo is a PNG";
    EXPECT_EQ(width, World().GetScreen().Width());

    // Back in the main menu, the save holding one more finished visit.
    EXPECT_EQ(Game()->GameSessions, sessionsBefore + 1);
    Saves()->Load();
    EXPECT_EQ(Saves()->SaveData()->TotalCures(), curesBefore + 1) << "read back from the store";
    EXPECT_EQ(Saves()->SaveData()->GetTimestamp(patient->NameKey()),
              std::floor(TimeStamp::ConvertToUnixTimestamp(patient->CooldownTime())));
}

}  // namespace
