// The loading screen from its shipped template: the curtain rises after every
// scene load but the consent scene's, a load that ends on the scene already
// loaded shows the bad-connection panel, the service message is taken into its
// layout, and the stall average shows and hides the panel on the headless clock.

#include "ShellFixture.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/UiComponents.h"
#include "framework/services/StaticState.h"
#include "framework/widgets/FrameworkWidgetComponents.h"
#include "game/menus/MenuComponents.h"
#include "game/runner/RunnerComponents.h"
#include "game/shell/CurtainPanelView.h"
#include "game/shell/LoadingScreenController.h"
#include "game/shell/SceneLoader.h"
#include "tests/game/treatment/VisitWorld.h"
#include "game/treatment/TreatmentComponents.h"

using QuenbyKids::Molari::UI::Views::CurtainPanelView;

namespace {

class LoadingScreenTest : public ShellFixture {
protected:
    LoadingScreenTest() {
        Brenk::StaticState::ResetAll();
        Engine::RegisterUiComponents(components);
        Engine::RegisterAnimationComponents(components);
        Engine::RegisterAnimationRecords(records);
        // The shipped menu scene also carries the menu's view, its jingle and its captions.
        Engine::RegisterAudioComponents(components);
        QuenbyKids::Molari::UI::RegisterMenuComponents(components);
        Brenk::RegisterFrameworkWidgetComponents(components);
        QuenbyKids::Molari::UI::RegisterTreatmentComponents(components);
        // The race scene: its camera and its lane controls.
        Engine::RegisterPhysicsComponents(components);
        QuenbyKids::Runner::RegisterRunnerComponents(components);
        auto& scenes = harness.GetWorld().Scenes();
        for (const char* name : {"InitScene", "Consent", "main_menu", "runner"})
            scenes.RegisterScene(name, [](Engine::World&, Engine::Scene&) {});
        scenes.LoadScene("InitScene");
        StartRunner();
        curtain = Make("TransitionCurtain")->GetComponent<CurtainPanelView>();
        loading = Make("LoadingScreen")->GetComponent<LoadingScreenController>();
        harness.StepSeconds(1.2f);
    }
    ~LoadingScreenTest() override { Brenk::StaticState::ResetAll(); }

    Engine::GameObject* Make(const char* name) {
        const auto made = content->Load<Engine::ObjectTemplate>(name);
        EXPECT_NE(made, nullptr) << name;
        Engine::GameObject* copy = content->Instantiate(*made);
        EXPECT_NE(copy, nullptr) << name;
        return copy;
    }
    Engine::GameObject& Panel(const char* path) { return *loading->GetGameObject().Find(path); }
    bool CurtainIn(const char* state) { return curtain->GetGameObject().GetComponent<Engine::Animator>()->IsInState(state); }
    void Load(const char* scene) {
        harness.GetWorld().Scenes().LoadScene(scene);
        harness.StepSeconds(0.5f);
    }
    // A message of the framework, as its service message would make it.
    Engine::GameObject& ServiceMessage() {
        auto& message = harness.GetWorld().CreateObject(LoadingScreenController::SERVICE_MESSAGE_NAME);
        harness.GetWorld().CreateObject("Text", &message).AddComponent<Engine::Text>();
        return message;
    }

    CurtainPanelView* curtain = nullptr;
    LoadingScreenController* loading = nullptr;
};

TEST_F(LoadingScreenTest, TheCurtainRisesAfterEverySceneLoadButTheConsentScene) {
    ASSERT_TRUE(curtain && loading);
    EXPECT_TRUE(CurtainIn("Down"));
    Load("main_menu");
    EXPECT_TRUE(CurtainIn("Up"));

    curtain->Toggle(true);
    harness.StepSeconds(0.5f);
    Load("Consent");
    EXPECT_TRUE(CurtainIn("Down"));
    Load("runner");
    EXPECT_TRUE(CurtainIn("Up"));
    EXPECT_FALSE(loading->IsServerError());
    // Kept across the loads, and a copy made with a later scene goes.
    EXPECT_EQ(LoadingScreenController::Instance(harness.GetWorld()), loading);
    Make("LoadingScreen");
    harness.Step();
    std::vector<LoadingScreenController*> all;
    harness.GetWorld().FindObjectsOfType<LoadingScreenController>(all, true);
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(LoadingScreenTest, ALoadEndingOnTheSceneAlreadyLoadedShowsTheBadConnectionPanel) {
    Load("main_menu");
    EXPECT_FALSE(Panel("BadInternet").ActiveSelf());
    Load("main_menu");
    EXPECT_TRUE(loading->IsServerError());
    EXPECT_TRUE(Panel("BadInternet").ActiveSelf());
    EXPECT_FALSE(Panel("Loading").ActiveSelf());

    // The stall measure is suspended meanwhile: a message is not even looked for.
    ServiceMessage();
    harness.StepSeconds(0.5f);
    EXPECT_EQ(loading->AdoptedMessage(), nullptr);

    loading->ReloadDownloading();
    EXPECT_FALSE(loading->IsServerError());
    EXPECT_FALSE(Panel("BadInternet").ActiveSelf());
    harness.Step();
    EXPECT_NE(loading->AdoptedMessage(), nullptr);
}

TEST_F(LoadingScreenTest, TheServiceMessageIsTakenIntoTheLayoutAndDroppedAtTheNextLoad) {
    Engine::GameObject& message = ServiceMessage();
    harness.Step();
    ASSERT_EQ(loading->AdoptedMessage(), &message);
    EXPECT_EQ(message.Parent(), &Panel("TextParent"));
    EXPECT_EQ(message.GetTransform().SizeDelta(), (Engine::Vec2{400.0f, 100.0f}));
    EXPECT_EQ(message.GetTransform().AnchoredPosition(), (Engine::Vec2{0.0f, -35.0f}));
    EXPECT_EQ(message.GetComponentInChildren<Engine::Text>()->Alignment(), Engine::TextAnchor::MiddleCenter);

    // With a message the progress bar follows the load.
    loading->OnLoadProgress(0.4f);
    EXPECT_TRUE(Panel("Loading").ActiveSelf());
    EXPECT_FLOAT_EQ(Panel("Loading/Progress").GetComponent<Engine::Slider>()->Value(), 0.4f);

    Load("main_menu");
    EXPECT_EQ(loading->AdoptedMessage(), nullptr);
    loading->OnLoadProgress(0.5f);
    EXPECT_FALSE(Panel("Loading").ActiveSelf());
}

// The message is looked for again only when the World's objects changed; each kind of
// change that can bring it into sight is seen on the next frame.
TEST_F(LoadingScreenTest, AMessageThatComesIntoSightLaterIsTakenAtTheNextFrame) {
    Engine::GameObject& message = ServiceMessage();
    message.SetActive(false);
    harness.Step(3);
    EXPECT_EQ(loading->AdoptedMessage(), nullptr) << "a hidden message is not taken";
    message.SetActive(true);
    harness.Step();
    EXPECT_EQ(loading->AdoptedMessage(), &message) << "switched on";

    Load("main_menu");
    ASSERT_EQ(loading->AdoptedMessage(), nullptr);
    Engine::GameObject& later = harness.GetWorld().CreateObject("Message");
    harness.Step(3);
    EXPECT_EQ(loading->AdoptedMessage(), nullptr);
    later.SetName(LoadingScreenController::SERVICE_MESSAGE_NAME);
    harness.Step();
    EXPECT_EQ(loading->AdoptedMessage(), &later) << "renamed";
}

TEST_F(LoadingScreenTest, TheStallAverageShowsThePanelAboveThreeTenthsAndHidesItBelowFifteenHundredths) {
    Engine::GameObject& message = ServiceMessage();
    harness.Step();
    ASSERT_NE(loading->AdoptedMessage(), nullptr);
    message.SetActive(false);  // the framework shows nothing: the loading screen judges the connection
    float progress = 0.0f;
    auto advance = [&](float seconds) {
        harness.StepSeconds(seconds, 0.05f);
        progress += 0.01f;
        loading->OnLoadProgress(progress);
        harness.Step(1, 0.05f);
    };
    for (int i = 0; i < 8; ++i) advance(0.05f);  // a change every 0.1 s
    EXPECT_LT(loading->StallAverage(), 0.15f);
    EXPECT_FALSE(Panel("BadInternet").ActiveSelf());

    advance(0.95f);  // a stall of one second
    EXPECT_GT(loading->StallAverage(), 0.3f);
    EXPECT_TRUE(Panel("BadInternet").ActiveSelf());

    advance(0.05f);
    advance(0.05f);
    EXPECT_GT(loading->StallAverage(), 0.15f);  // between the thresholds: the panel stays
    EXPECT_TRUE(Panel("BadInternet").ActiveSelf());
    for (int i = 0; i < 3; ++i) advance(0.05f);
    EXPECT_LT(loading->StallAverage(), 0.15f);
    EXPECT_FALSE(Panel("BadInternet").ActiveSelf());

    // A shown framework message speaks for the connection and restarts the measure.
    message.SetActive(true);
    harness.Step();
    EXPECT_EQ(loading->StallAverage(), 0.0f);
}

}  // namespace

namespace {

TEST_F(LoadingScreenTest, TheShippedScenesCarryTheCurtainAndTheLoadingScreen) {
    for (const char* name : {"main_menu", "runner", "test"}) {
        SCOPED_TRACE(name);
        const auto scene = content->Load<Engine::SceneData>(std::string("Scenes/") + name);
        ASSERT_NE(scene, nullptr);
        std::vector<std::string> roots;
        for (const auto& root : scene->Roots()) roots.push_back(root.name);
        EXPECT_NE(std::find(roots.begin(), roots.end(), "TransitionCurtain"), roots.end());
        EXPECT_NE(std::find(roots.begin(), roots.end(), "LoadingScreen"), roots.end());
        EXPECT_TRUE(content->BuildScene(*scene));
    }
    harness.Step();
    // The copies each scene brings remove themselves; the first ones stay.
    std::vector<CurtainPanelView*> curtains;
    harness.GetWorld().FindObjectsOfType<CurtainPanelView>(curtains, true);
    EXPECT_EQ(curtains, (std::vector<CurtainPanelView*>{curtain}));
    std::vector<LoadingScreenController*> screens;
    harness.GetWorld().FindObjectsOfType<LoadingScreenController>(screens, true);
    EXPECT_EQ(screens, (std::vector<LoadingScreenController*>{loading}));
}

}  // namespace

namespace {

class ShippedLoadingScreenTest : public ::testing::Test, protected VisitTesting::VisitWorld {
protected:
    ~ShippedLoadingScreenTest() override { DumpLogsOnFailure(); }
};

// The game reloads the scene it is in on purpose (back home from the menu, the next visit): that
// is no failed load, and the full-screen panel would swallow every tap.
TEST_F(ShippedLoadingScreenTest, AReloadTheSceneLoaderWasAskedForIsNoBadConnection) {
    ASSERT_TRUE(OpenMainMenu());
    auto* loading = LoadingScreenController::Instance(World());
    ASSERT_NE(loading, nullptr);
    int reloads = 0;
    // The old copy is gone when the new one becomes active: the change reads (None, main_menu).
    const auto seen = Brenk::SceneLoader::Handler::From([&](Brenk::Scenes, Brenk::Scenes to) {
        if (to == Brenk::Scenes::main_menu) ++reloads;
    });
    Brenk::SceneLoader::AddOnSceneLoaded(seen);
    Brenk::SceneLoader::SwitchToScene(Brenk::Scenes::main_menu);
    ASSERT_TRUE(StepUntil([this] { return InMainMenu() && CurtainIn("Up"); }, 900));
    Brenk::SceneLoader::RemoveOnSceneLoaded(seen);
    ASSERT_EQ(reloads, 1);
    EXPECT_FALSE(loading->IsServerError());
    EXPECT_FALSE(loading->GetGameObject().Find("BadInternet")->ActiveSelf());
}

}  // namespace
