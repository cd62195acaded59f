// A tool upgrade in the shipped main menu advances the game day, and the patient choice that
// has been opened answers with a new set of patients.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/menus/panels/UpgradeToolView.h"
#include "game/menus/panels/UpgradeToolsScreenView.h"
#include "game/state/IPatientModel.h"
#include "tests/game/treatment/VisitWorld.h"

namespace {

using QuenbyKids::Molari::Core::PatientModelPtr;
using QuenbyKids::Molari::UI::Views::UpgradeToolsScreenView;

class UpgradeNewPatientsTest : public ::testing::Test, protected VisitTesting::VisitWorld {
protected:
    ~UpgradeNewPatientsTest() override { DumpLogsOnFailure(); }
};

}  // namespace

TEST_F(UpgradeNewPatientsTest, EachUpgradeBringsANewSetOfPatients) {
    ASSERT_TRUE(OpenMainMenu());
    ASSERT_NE(OpenPatientChoice(), nullptr);
    Engine::GameObject* canvas = World().FindObject("Canvas");
    ASSERT_NE(canvas, nullptr);
    auto* screen = canvas->Find("UpgradeToolsPanel")->GetComponent<UpgradeToolsScreenView>();
    screen->Toggle(true);
    harness.Step(3);
    ASSERT_GE(screen->Buttons().size(), 2u);
    const int day = Saves()->SaveData()->GameDay();
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        const std::vector<PatientModelPtr> before = Game()->Patients;
        // Two tools, one level each: the shipped records offer two levels, the first shown from the start.
        screen->Buttons()[static_cast<std::size_t>(press - 1)]->Button()->Press();
        EXPECT_EQ(Saves()->SaveData()->GameDay(), day + press);
        ASSERT_EQ(Game()->Patients.size(), 8u);
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_NE(Game()->Patients[i].get(), before[i].get()) << i;
        harness.Step();
    }
}
