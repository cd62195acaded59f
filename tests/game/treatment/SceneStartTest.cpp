// The game started in the treatment scene on the headless harness, as
// `molari --scene test` starts it: without a chosen patient the scene
// generates the set of eight, treats the asked-for patient or the first, and
// shows its mouth once the curtain is up. The game-wide context binds the
// patient generator through the treatment's hook.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/animation/AnimationComponents.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/Content.h"
#include "engine/content/ContentRecords.h"
#include "engine/content/SceneList.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Camera.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "framework/bundles/BundleRecords.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/services/FrameworkRecords.h"
#include "framework/services/StaticState.h"
#include "framework/startup/FrameworkStartUp.h"
#include "framework/views/FrameworkViewComponents.h"
#include "framework/widgets/FrameworkWidgetComponents.h"
#include "game/treatment/photo/PatientPhotoPanelView.h"
#include "game/treatment/photo/PatientPhotoPortraitView.h"
#include "game/menus/MenuComponents.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/MainGameContext.h"
#include "game/shell/MolariRunner.h"
#include "game/shell/ShellComponents.h"
#include "game/state/IPatientModel.h"
#include "game/state/IToolConfigModel.h"
#include "game/state/StateRecords.h"
#include "game/treatment/TreatmentComponents.h"
#include "game/treatment/patients/DeveloperPatient.h"
#include "game/treatment/patients/TestPatientGenerator.h"
#include "game/treatment/scene/GameUIContextView.h"
#include "game/treatment/tools/InnerToolPanelView.h"
#include "services/notifications/NotificationTypes.h"
#include "game/treatment/handlers/ScrubHandler.h"
#include "game/treatment/scene/GameUIContext.h"
#include "game/treatment/handlers/ScrubInteractionHandler.h"
#include "game/treatment/handlers/SwipeHandler.h"
#include "game/treatment/handlers/SwipeInteractionHandler.h"
#include "tests/framework/services/FrameworkTestSupport.h"
#include "tests/game/shell/GameStartWorld.h"

namespace {

using QuenbyKids::Molari::DeveloperPatient;
using QuenbyKids::Molari::Core::MainGameContext;

// Each test boots the whole game into the "test" scene and steps frames until a wanted state
// shows, then inspects the game-wide context, the scene's view and the log. Requests for a patient
// or for steps go through static calls, so they have to be made before Boot and are put back in
// the destructor. The lookups search the world anew on each call and can give null until the scene
// is far enough along, which is why the tests first wait for the mouth and the raised curtain. The
// parser test stands apart and needs no world.
class SceneStartTest : public ::testing::Test, protected GameStartWorld {
protected:
    SceneStartTest()
        : GameStartWorld([](Engine::ComponentRegistry& registry) {
              Engine::RegisterPhysicsComponents(registry);
              QuenbyKids::Molari::UI::RegisterTreatmentComponents(registry);
              QuenbyKids::Molari::UI::RegisterTreatmentBindings();
          }) {}
    ~SceneStartTest() override {
        // The requests do not belong to the fixture's world, so without these two calls the wolf
        // or the step list asked for in one test would carry over into the next one in the same
        // process.
        DeveloperPatient::Request("");
        DeveloperPatient::RequestSteps({});
        // The log is printed on failure alone, and this is still possible here because the base
        // class that holds the harness is destroyed after this body has run.
        if (HasFailure())
            for (const auto& line : harness.Logs().Lines()) std::cerr << line.text << "\n";
    }
    Engine::World& World() { return harness.GetWorld(); }
    // Gives null both when the world has no Runner and when the runner's main context is of
    // another type, so a test can assert on it before reading the patients.
    MainGameContext* Game() {
        auto* runner = World().FindObjectOfType<QuenbyKids::Molari::Core::Runner>();
        return runner ? dynamic_cast<MainGameContext*>(runner->GetMainContext()) : nullptr;
    }
    QuenbyKids::Molari::UI::GameUIContextView* Scene() { return World().FindObjectOfType<QuenbyKids::Molari::UI::GameUIContextView>(); }
    // Steps until the mouth is in and the curtain is up (at most `frames`).
    bool StepUntilTreating(int frames = 600) {
        // Both halves are needed, since the mouth may be in while the curtain still covers it. The
        // null checks come before the state check, so that early frames, in which the scene or the
        // curtain does not exist yet, count as not ready.
        auto treating = [this] {
            auto* curtain = QuenbyKids::Molari::UI::Views::CurtainPanelView::Instance(World());
            auto* animator = curtain ? curtain->GetGameObject().GetComponent<Engine::Animator>() : nullptr;
            return Scene() != nullptr && Scene()->MouthView() != nullptr && animator != nullptr && animator->IsInState("Up");
        };
        // The condition is tested before each step, so no frame is spent once it holds. It is
        // evaluated again for the result, so success on the very last step still counts and
        // running out of frames gives false.
        for (int i = 0; i < frames && !treating(); ++i) harness.Step();
        return treating();
    }

};

TEST_F(SceneStartTest, WithoutAPatientTheSceneGeneratesEightAndTreatsTheFirstBehindTheCurtain) {
    ASSERT_TRUE(World().Boot("test"));
    // An ASSERT is used because the lines below follow pointers that are filled in only once the
    // scene is running.
    ASSERT_TRUE(StepUntilTreating()) << "the mouth is in and the curtain up";
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(Game()->Patients.size(), 8u);
    ASSERT_NE(Game()->CurrentPatient, nullptr);
    // The pointers are compared, not the keys, so the treated patient has to be the very object in
    // the list and not an equal copy.
    EXPECT_EQ(Game()->CurrentPatient.get(), Game()->Patients.front().get()) << "the first in display order";
    EXPECT_EQ(Game()->CurrentPatient->AssetKey(), "patient_config_bear");
    EXPECT_TRUE(harness.Logs().Contains("Started without a patient: generated 8, treating patient_config_bear"));
    EXPECT_EQ(Scene()->MouthObject()->Parent(), Scene()->MouthContainer());
    EXPECT_NE(Scene()->PhotoPortrait(), nullptr);
    // The shipped photo panel made the portrait from it.
    ASSERT_NE(Scene()->PhotoPanelView(), nullptr);
    ASSERT_NE(Scene()->PhotoPanelView()->Portrait(), nullptr);
    // The "(Clone)" ending marks an instantiated copy, so the name shows both which template was
    // used and that the panel made its own object from it.
    EXPECT_EQ(Scene()->PhotoPanelView()->Portrait()->GetGameObject().Name(), "BearPhotoPic(Clone)");
}

TEST_F(SceneStartTest, TheAskedForPatientIsTreatedAndTheGameWideContextMakesAGeneratorPerRequest) {
    // The wolf is asked for because the default choice is the bear; asking for the first patient
    // would pass even if the request were ignored.
    DeveloperPatient::Request("patient_config_wolf");
    ASSERT_TRUE(World().Boot("test"));
    ASSERT_TRUE(StepUntilTreating());
    EXPECT_EQ(Game()->CurrentPatient->AssetKey(), "patient_config_wolf");
    EXPECT_TRUE(harness.Logs().Contains("Started without a patient: generated 8, treating patient_config_wolf"));

    auto& binder = Game()->Injection();
    auto first = binder.Get<QuenbyKids::Molari::IPatientGenerator>();
    // The first generator is still held while the second is made, so the two addresses can differ
    // only because there are two objects; a freed first one could have lent its address to the
    // second.
    auto second = binder.Get<QuenbyKids::Molari::IPatientGenerator>();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get()) << "a new generator for every injection";
    auto* generator = dynamic_cast<QuenbyKids::Molari::TestPatientGenerator*>(first.get());
    ASSERT_NE(generator, nullptr);
    // A filled RemoteConfig shows that the binder also supplies what the generator itself depends
    // on, rather than just constructing it.
    EXPECT_NE(generator->RemoteConfig, nullptr);
}

TEST_F(SceneStartTest, ADeveloperStepListReplacesTheTreatedPatientsSteps) {
    using QuenbyKids::Molari::StepTypes;
    // The list is a short one that skips the tools and the cure, so it cannot be mistaken for a
    // full treatment.
    const std::vector<StepTypes> steps{StepTypes::OBSERVE, StepTypes::CLEAN_TEETH, StepTypes::END_STEP};
    DeveloperPatient::RequestSteps(steps);
    ASSERT_TRUE(World().Boot("test"));
    ASSERT_TRUE(StepUntilTreating());
    const auto played = Game()->CurrentPatient->Steps();
    // The steps are copied into a vector so that one comparison covers their number, their values
    // and their order.
    EXPECT_EQ(std::vector<StepTypes>(played.begin(), played.end()), steps);
}

TEST(DeveloperStepsTest, NamesParseInOrderAndAnUnknownOrEmptyListIsRefused) {
    using QuenbyKids::Molari::StepTypes;
    struct Case {
        const char* list;
        bool ok;
        std::vector<StepTypes> steps;
    };
    // One bad name refuses the whole list. "CURE," fails on the empty name after the comma,
    // "CURE,NONE" on a value that exists in the enum but is not accepted as a step, and "cure" on
    // its lower case.
    const Case cases[] = {
        {"OBSERVE,CHOOSE_TOOLS,CURE,CLEAN_TEETH,TOY_CHOOSE,CLEAN_ROOM,END_STEP", true,
         {StepTypes::OBSERVE, StepTypes::CHOOSE_TOOLS, StepTypes::CURE, StepTypes::CLEAN_TEETH, StepTypes::TOY_CHOOSE,
          StepTypes::CLEAN_ROOM, StepTypes::END_STEP}},
        {"CURE", true, {StepTypes::CURE}},
        {"", false, {}},
        {"CURE,", false, {}},
        {"CURE,NONE", false, {}},
        {"cure", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // The output starts with NONE, which no accepted list can contain, so a refusal that
        // cleared it or left a partly parsed list in it would show up below.
        std::vector<StepTypes> out{StepTypes::NONE};
        EXPECT_EQ(DeveloperPatient::ParseSteps(c.list, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.steps : std::vector<StepTypes>{StepTypes::NONE}) << "untouched when refused";
    }
}

// Two lifetimes meet here. The game-wide binder makes a new detector for each request, while the
// scene's binder keeps one interaction handler of each kind, and that handler holds a detector of
// its own.
TEST_F(SceneStartTest, TheGameWideContextGivesANewSwipeAndScrubDetectorToEachHandlerOfTheScene) {
    ASSERT_TRUE(World().Boot("test"));
    ASSERT_TRUE(StepUntilTreating());
    auto& binder = Game()->Injection();
    const auto scrub = binder.Get<QuenbyKids::Molari::Core::IScrubHandler>();
    const auto swipe = binder.Get<QuenbyKids::Molari::Core::ISwipeHandler>();
    EXPECT_NE(dynamic_cast<QuenbyKids::Molari::Core::ScrubHandler*>(scrub.get()), nullptr);
    EXPECT_NE(dynamic_cast<QuenbyKids::Molari::Core::SwipeHandler*>(swipe.get()), nullptr);
    // Both earlier results are still held, so a new object cannot turn up at the same address by
    // chance.
    EXPECT_NE(binder.Get<QuenbyKids::Molari::Core::IScrubHandler>(), scrub) << "a new one per injection";
    EXPECT_NE(binder.Get<QuenbyKids::Molari::Core::ISwipeHandler>(), swipe);

    auto& scene = Scene()->Context()->Injection();
    const auto scrubbing = scene.Get<QuenbyKids::Molari::UI::ScrubInteractionHandler>();
    const auto swiping = scene.Get<QuenbyKids::Molari::UI::SwipeInteractionHandler>();
    EXPECT_EQ(scene.Get<QuenbyKids::Molari::UI::ScrubInteractionHandler>(), scrubbing) << "one for the scene";
    EXPECT_EQ(scene.Get<QuenbyKids::Molari::UI::SwipeInteractionHandler>(), swiping);
    EXPECT_NE(dynamic_cast<QuenbyKids::Molari::Core::ScrubHandler*>(&scrubbing->Detector()), nullptr);
    // If a handler shared its detector with another user, resetting it or adding listeners in one
    // place would disturb the other.
    EXPECT_NE(&scrubbing->Detector(), scrub.get());
    EXPECT_NE(&swiping->Detector(), swipe.get());
}

// The smell cloud's jumps go through the room's main camera.
TEST_F(SceneStartTest, TheRoomHasAMainCameraOfSizeFiveAtTheOrigin) {
    ASSERT_TRUE(World().Boot("test"));
    ASSERT_TRUE(StepUntilTreating());
    const Engine::Camera* camera = Engine::Camera::Main(World());
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);
    const Engine::Vec3 at = camera->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_LT(at.z, 0.0f) << "in front of the room";
}

TEST_F(SceneStartTest, WithoutAWindowToolTheInnerPanelsSwipeHintIsNotLeftOverTheMouth) {
    ASSERT_TRUE(World().Boot("test"));
    ASSERT_TRUE(StepUntilTreating());
    // This is the precondition of the test: with a window tool among the patient's tools the hint
    // could rightly be shown. An empty entry in the list counts as no window tool.
    for (const auto& tool : Game()->CurrentPatient->Tools()) ASSERT_FALSE(tool && tool->IsWindowTool());
    auto* panel = World().FindObjectOfType<QuenbyKids::Molari::UI::Views::InnerToolPanelView>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->SwipeToolHelper(), nullptr);
    // The state within the hierarchy is checked, so a hint hidden through one of its parents
    // passes as well.
    EXPECT_FALSE(panel->SwipeToolHelper()->GetGameObject().ActiveInHierarchy());
}

TEST_F(SceneStartTest, APatientWhoseBundleIsMissingEndsInTheMainMenu) {
    // The bear is the patient treated by default, so its bundle is the one the scene will ask for.
    // The file has to go before Boot; remove does not throw when there is no such file, and the
    // error line expected in the log below confirms that the load really failed.
    std::filesystem::remove(harness.GetPaths().streamingAssets / "LinuxDesktopBundles" / "patients_patient_config_bear");
    ASSERT_TRUE(World().Boot("test"));
    using Loader = Brenk::SceneManagement::SceneLoaderBase;
    // The scene's name is not enough while a level is still loading, so both conditions have to
    // hold together.
    const auto home = [] { return !Loader::IsLoadingLevel() && Loader::GetCurrentSceneName() == "main_menu"; };
    // StepUntilTreating cannot be used for the wait, because no mouth will ever come in; the frame
    // limit keeps a start that hangs from running forever.
    for (int frame = 0; frame < 900 && !home(); ++frame) harness.Step();
    EXPECT_TRUE(home());
    EXPECT_TRUE(harness.Logs().Contains("[error] LoadAsset: patients_patient_config_bear - BearMouth"));
    auto* curtain = QuenbyKids::Molari::UI::Views::CurtainPanelView::Instance(World());
    ASSERT_NE(curtain, nullptr);
    // Reaching the menu does not mean that the curtain has risen yet, so it gets up to 120 further
    // frames, and the state is then checked once more in case the loop simply ran out.
    for (int frame = 0; frame < 120 && !curtain->GetGameObject().GetComponent<Engine::Animator>()->IsInState("Up"); ++frame)
        harness.Step();
    EXPECT_TRUE(curtain->GetGameObject().GetComponent<Engine::Animator>()->IsInState("Up")) << "the curtain is not left down";
}

}  // namespace
