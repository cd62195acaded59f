/*
 * Checks how the scene loader reads the active scene as a Scenes value, passes scene changes on to
 * subscribers, and begins transitions on a button click or the Escape key. Load goes straight to
 * the World's scene manager, which drives the reading and the subscribers; clicks and keys instead
 * leave a transition handler whose target name is compared. That handler is reached through static
 * functions, so a test stops the running transition before it triggers the next one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"
#include "framework/scenes/KeyListener.h"
#include "game/shell/GoToSceneButton.h"
#include "game/shell/SwitchBackToScene.h"
#include "game/shell/SceneList.h"
#include "game/shell/SceneLoader.h"
#include "services/analytics/AnalyticsManager.h"
#include "tests/framework/services/FrameworkTestSupport.h"

using Brenk::SceneLoader;
using Brenk::Scenes;

namespace {

class GameSceneLoaderTest : public ::testing::Test {
protected:
    GameSceneLoaderTest() {
        // The builders are empty because only the active scene's name matters. Main_Menu and
        // main_menu are separate registrations; the first lets a test read a name whose case
        // differs from the enum's.
        for (const char* name : {"InitScene", "Main_Menu", "Loading", "runner", "TEST", "main_menu"})
            h.GetWorld().Scenes().RegisterScene(name, [](Engine::World&, Engine::Scene&) {});
    }
    void Load(const char* name) { h.GetWorld().Scenes().LoadScene(name); }

    FrameworkTest::FrameworkHarness h;
};

}  // namespace

TEST_F(GameSceneLoaderTest, TheCurrentSceneIsReadIgnoringCase) {
    // Loading is a registered scene without a Scenes value of its own, so it reads as None.
    const std::pair<const char*, Scenes> cases[] = {
        {"Main_Menu", Scenes::main_menu}, {"Loading", Scenes::None}, {"runner", Scenes::runner},
        {"TEST", Scenes::test},           {"InitScene", Scenes::InitScene},
    };
    for (const auto& [scene, expected] : cases) {
        Load(scene);
        EXPECT_EQ(SceneLoader::GetCurrentScene(), expected) << scene;
    }
    EXPECT_EQ(Brenk::SceneName(Scenes::HomeADSBox), "HomeADSBox");
    // A value outside the enum falls back to the text "None".
    EXPECT_EQ(Brenk::SceneName(static_cast<Scenes>(99)), "None");
    EXPECT_TRUE(Brenk::SceneList::IsScenePermanent("Popups"));
    // Unlike the reading of the current scene, this lookup respects case.
    EXPECT_FALSE(Brenk::SceneList::IsScenePermanent("popups"));
}

TEST_F(GameSceneLoaderTest, SceneChangesReachSubscribersOnlyWhileHooked) {
    auto& changed = h.GetWorld().Scenes().ActiveSceneChanged;
    // Counted beforehand, so that the checks below measure just what the loader adds to listeners
    // that may already be there.
    const std::size_t engineListeners = changed.Count();
    std::vector<std::string> heard;
    const auto first = SceneLoader::Handler::From([&heard](Scenes from, Scenes to) {
        heard.push_back(Brenk::SceneName(from) + ">" + Brenk::SceneName(to));
    });
    // Subscribed between the other two, so that its exception shows which side of it still hears
    // the change.
    const auto throwing = SceneLoader::Handler::From([](Scenes, Scenes) { throw std::runtime_error("subscriber broke"); });
    const auto last = SceneLoader::Handler::From([&heard](Scenes, Scenes) { heard.push_back("last"); });

    SceneLoader::AddOnSceneLoaded(first);
    EXPECT_EQ(changed.Count(), engineListeners + 1);
    SceneLoader::AddOnSceneLoaded(throwing);
    SceneLoader::AddOnSceneLoaded(last);
    // However many subscribers there are, the loader hooks the engine's event once; the hook goes
    // when the last of them is removed.
    EXPECT_EQ(changed.Count(), engineListeners + 1);

    Load("runner");
    Load("Loading");
    // A throwing subscriber stops the rest of that raise; the engine logs it and the load goes on.
    // A single load has dropped the old scene before the new one is active, so "from" reads None.
    EXPECT_EQ(heard, (std::vector<std::string>{"None>runner", "None>None"}));
    EXPECT_TRUE(h.Logs().Contains("subscriber broke"));
    EXPECT_EQ(SceneLoader::GetCurrentScene(), Scenes::None);

    SceneLoader::RemoveOnSceneLoaded(throwing);
    Load("TEST");
    EXPECT_EQ(heard.back(), "last");
    SceneLoader::RemoveOnSceneLoaded(first);
    SceneLoader::RemoveOnSceneLoaded(last);
    EXPECT_EQ(changed.Count(), engineListeners);
    heard.clear();
    Load("runner");
    EXPECT_TRUE(heard.empty());
}

TEST_F(GameSceneLoaderTest, TheSceneButtonSwitchesToItsSafeTargetOrItsValue) {
    Load("InitScene");
    auto& button = h.GetWorld().CreateObject("Button").AddComponent<Brenk::GoToSceneButton>();
    button.target = Scenes::runner;
    button.resetGameMode = true;
    // Any value other than 0 would do; it makes the reset by the click visible.
    Brenk::AnalyticsManager::game_mode = 3;
    button.OnPointerClick(Engine::PointerEventData{});
    EXPECT_EQ(Brenk::AnalyticsManager::game_mode, 0);
    auto running = SceneLoader::GetTransitionHandler();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->TargetScene(), "runner");
    // Without the stop, the handler read after the second click could still be the one from the
    // first.
    Brenk::SceneManagement::TransitionHandler::Stop();

    // target still says runner, so a transition to TEST shows that a filled safeTarget wins over
    // it.
    button.safeTarget = "TEST";
    button.OnPointerClick(Engine::PointerEventData{});
    ASSERT_NE(SceneLoader::GetTransitionHandler(), nullptr);
    EXPECT_EQ(SceneLoader::GetTransitionHandler()->TargetScene(), "TEST");
}

TEST_F(GameSceneLoaderTest, SwitchBackToSceneGoesBackOnEscapeWhileEnabled) {
    Load("runner");
    auto& back = h.GetWorld().CreateObject("Back").AddComponent<Brenk::SwitchBackToScene>();
    back.target_scene = Scenes::test;
    // The component needs a step to start before it can hear the key.
    h.Step();
    h.PressKey(Engine::Key::Escape);
    ASSERT_NE(SceneLoader::GetTransitionHandler(), nullptr);
    EXPECT_EQ(SceneLoader::GetTransitionHandler()->TargetScene(), "test");
    Brenk::SceneManagement::TransitionHandler::Stop();

    // A filled sceneName takes over from target_scene, which still names test.
    back.sceneName = "main_menu";
    h.PressKey(Engine::Key::Escape);
    ASSERT_NE(SceneLoader::GetTransitionHandler(), nullptr);
    EXPECT_EQ(SceneLoader::GetTransitionHandler()->TargetScene(), "main_menu");
    Brenk::SceneManagement::TransitionHandler::Stop();

    back.SetEnabled(false);
    // Disabling removes the key handler itself, so Escape has nothing left to call, and after the
    // stop above no transition appears.
    EXPECT_EQ(Brenk::KeyListener::HandlerCount(), 0u);
    h.PressKey(Engine::Key::Escape);
    EXPECT_EQ(SceneLoader::GetTransitionHandler(), nullptr);
}
