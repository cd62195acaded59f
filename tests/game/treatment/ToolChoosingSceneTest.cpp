// The tool-choosing steps in the shipped treatment room, started as
// `molari --scene test --steps CHOOSE_TOOLS,CURE,END_STEP` starts it: the belt and the
// tool tray show together with the mouth hidden; the player drags one tool per disease
// onto the drop area by touch, and the cure step follows with the dropped tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/storage/Preferences.h"
#include "game/menus/MenuComponents.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/MainGameContext.h"
#include "game/shell/MolariRunner.h"
#include "game/state/IPatientModel.h"
#include "game/state/IToolConfigModel.h"
#include "game/treatment/TreatmentComponents.h"
#include "game/treatment/conveyor/LineView.h"
#include "game/treatment/patients/DeveloperPatient.h"
#include "game/treatment/scene/CureStepView.h"
#include "game/treatment/scene/GameUIContextView.h"
#include "game/treatment/steps/ChooseToolPanel.h"
#include "game/treatment/steps/ChooseToolStepView.h"
#include "game/treatment/steps/ConveyerStep.h"
#include "game/treatment/tools/MainToolView.h"
#include "tests/game/shell/GameStartWorld.h"
#include "tests/game/treatment/CureFinger.h"

namespace {

using namespace QuenbyKids::Molari;
using UI::Views::ChooseToolStepView;
using UI::Views::ConveyerStep;
using UI::Views::MainToolView;

// Boots the shipped test scene with a requested list of steps and plays it by touch and key,
// reading the outcome from the live views and the patient model. BootIntoChoosing has to come
// first in each test: it asks for the steps, boots, and steps frames until the choosing view is
// visible and the curtain is up. From there one test drags tools from the tray and the other
// finishes the belt, and both end in the cure step. The requested steps outlive a world, so the
// fixture withdraws them when it goes.
class ToolChoosingSceneTest : public ::testing::Test, protected GameStartWorld, protected TreatmentTests::CureFinger {
protected:
    // Bases are built in the order in which the class lists them, so the world and its harness
    // exist before the finger is given the harness. The order of the two must stay as it is.
    ToolChoosingSceneTest()
        : GameStartWorld([](Engine::ComponentRegistry& registry) {
              Engine::RegisterPhysicsComponents(registry);
              UI::RegisterTreatmentComponents(registry);
              UI::RegisterTreatmentBindings();
          }),
          CureFinger(harness) {}
    ~ToolChoosingSceneTest() override {
        DeveloperPatient::RequestSteps({});
        // The log is printed for a failed test alone; the world is still there, since the bases
        // are destroyed after this body.
        if (HasFailure())
            for (const auto& line : harness.Logs().Lines()) std::cerr << line.text << "\n";
    }
    Engine::World& World() { return harness.GetWorld(); }
    // Null while there is no runner, or when its main context is of another type; callers need a
    // booted scene.
    Core::MainGameContext* Game() {
        auto* runner = World().FindObjectOfType<Core::Runner>();
        return runner ? dynamic_cast<Core::MainGameContext*>(runner->GetMainContext()) : nullptr;
    }
    template <class T>
    T* Find() {
        // The argument takes in inactive objects too, which the tests need to find steps that are
        // hidden.
        return World().FindObjectOfType<T>(true);
    }
    template <class F>
    bool StepUntil(F done, int frames) {
        // The condition is tested before each frame, so no frame is spent if it already holds, and
        // it is asked once more at the end. It can therefore run many times and must bear being
        // repeated.
        for (int i = 0; i < frames && !done(); ++i) harness.Step();
        return done();
    }
    // A missing curtain or animator counts as not up, so this can be polled from the first frame
    // of the boot.
    bool CurtainUp() {
        auto* curtain = UI::Views::CurtainPanelView::Instance(World());
        auto* animator = curtain ? curtain->GetGameObject().GetComponent<Engine::Animator>() : nullptr;
        return animator != nullptr && animator->IsInState("Up");
    }
    // Boots the test scene with the tools to choose, then the cure and the end; `choose` is
    // the tool-choosing step once it shows with the curtain up.
    void BootIntoChoosing(ChooseToolStepView*& choose) {
        // The request comes before the boot, because the scene reads its steps while it starts.
        DeveloperPatient::RequestSteps({StepTypes::CHOOSE_TOOLS, StepTypes::CURE, StepTypes::END_STEP});
        ASSERT_TRUE(World().Boot("test"));
        // The step can be active while the curtain is still down, so both are awaited; 900 frames
        // is the limit, after which the test fails instead of hanging.
        ASSERT_TRUE(StepUntil(
            [&] {
                choose = Find<ChooseToolStepView>();
                return choose != nullptr && choose->GetGameObject().ActiveSelf() && CurtainUp();
            },
            900));
    }
    // Drags the tray's first tool onto the drop area by touch.
    void DragFirstToolToTheDropArea(ChooseToolStepView& step) {
        auto* panel = step.GetGameObject().GetComponentInChildren<UI::Views::ChooseToolPanel>();
        ASSERT_NE(panel, nullptr);
        // Read afresh on each call, because the tray's tools change after a drop and the first one
        // is then a tool for the next disease.
        auto tools = panel->Tools();
        ASSERT_FALSE(tools.empty());
        auto* tool = dynamic_cast<MainToolView*>(tools.front());
        Engine::GameObject* drop = step.GetGameObject().Find("DropArea");
        ASSERT_NE(drop, nullptr);
        const Engine::Vec2 from = Centre(*tool);
        const Engine::Vec2 to = drop->GetTransform().WorldRect().Center();
        Press(from);
        // Ten relative moves that add up to the whole way: for a drop area 500 to the right, each
        // is 50. The tool passes over the ground between instead of leaping to the end.
        for (int i = 1; i <= 10; ++i) MoveBy({(to.x - from.x) / 10.0f, (to.y - from.y) / 10.0f});
        Release();
        // One more frame after the release, so that the drop has taken effect before the caller
        // goes on.
        harness.Step();
    }
};

TEST_F(ToolChoosingSceneTest, BothViewsShowAndOneToolDraggedPerDiseaseBecomesThePatientsToolsForTheCure) {
    ChooseToolStepView* choose = nullptr;
    BootIntoChoosing(choose);
    // A fatal failure inside a helper leaves just that helper, so the test has to stop here
    // itself; otherwise `choose` might be null below.
    if (HasFatalFailure()) return;
    auto* belt = Find<ConveyerStep>();
    ASSERT_NE(belt, nullptr);
    EXPECT_TRUE(belt->GetGameObject().ActiveSelf()) << "both views of the step show together";
    auto* scene = Find<UI::GameUIContextView>();
    EXPECT_FALSE(scene->MouthObject()->ActiveSelf()) << "the mouth is hidden while tools are chosen";

    const Core::PatientModelPtr patient = Game()->CurrentPatient;
    ASSERT_NE(patient, nullptr);
    const auto own = patient->Tools();
    ASSERT_NE(belt->Line(), nullptr);
    EXPECT_EQ(belt->Line()->NeedfulItems().size(), own.size()) << "the belt asks for each of the patient's tools";
    EXPECT_FALSE(belt->Line()->AvailibleItems().empty());

    // One drop per group; the first tool of each row is taken.
    const auto groups = choose->GroupedTools();
    ASSERT_FALSE(groups.empty());
    std::vector<const Core::Config::IToolConfigModel*> expected;
    // The first tool of each group is the one that DragFirstToolToTheDropArea will find at the
    // front when that group's turn comes.
    for (const auto& group : groups) expected.push_back(group.second.front().get());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(i);
        DragFirstToolToTheDropArea(*choose);
        if (HasFatalFailure()) return;
    }
    auto* cure = Find<UI::Views::CureStepView>();
    ASSERT_NE(cure, nullptr);
    EXPECT_TRUE(cure->GetGameObject().ActiveSelf()) << "the cure step follows";
    EXPECT_FALSE(choose->GetGameObject().ActiveSelf());
    EXPECT_FALSE(belt->GetGameObject().ActiveSelf()) << "the first view to end ends the step for both";
    std::vector<const Core::Config::IToolConfigModel*> chosen;
    for (const auto& tool : patient->Tools()) chosen.push_back(tool.get());
    // Compares addresses and order: the patient must hold the same tool configs, in the order in
    // which they were dropped.
    EXPECT_EQ(chosen, expected);
    EXPECT_TRUE(scene->MouthObject()->ActiveSelf()) << "the cure shows the mouth again";
}

TEST_F(ToolChoosingSceneTest, WhenTheBeltIsDoneFirstTheCureFollowsAndThePatientKeepsItsTools) {
    ChooseToolStepView* choose = nullptr;
    BootIntoChoosing(choose);
    if (HasFatalFailure()) return;
    const Core::PatientModelPtr patient = Game()->CurrentPatient;
    // A copy made before the belt is finished, so that a change to the patient's list would show
    // in the comparison at the end.
    const auto before = std::vector<Core::Models::ToolConfigPtr>(patient->Tools().begin(), patient->Tools().end());
    World().GetInput().PressKey(Engine::Key::Q);  // the belt's finishing key
    // The key is held down for one whole frame, so the belt has a frame in which to see it, and is
    // let go before the next.
    harness.Step();
    World().GetInput().ReleaseKey(Engine::Key::Q);
    harness.Step();
    EXPECT_TRUE(Find<UI::Views::CureStepView>()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(choose->GetGameObject().ActiveSelf()) << "the first view to end ends the step for both";
    // The belt is looked up after it was hidden, which works because Find also returns inactive
    // objects.
    EXPECT_FALSE(Find<ConveyerStep>()->GetGameObject().ActiveSelf());
    EXPECT_EQ(std::vector<Core::Models::ToolConfigPtr>(patient->Tools().begin(), patient->Tools().end()), before);
}

}  // namespace
