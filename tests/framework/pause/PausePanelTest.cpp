/*
 * Checks a pause dialog that follows PauseManager: it shows when a pause is reported, hides on the
 * resume, and turns a tap on its blocker or the back key into a pause change. The fixture builds
 * it under an inactive root so that a test can set its fields first, and Wake then activates it.
 * While enabled the panel listens to both PauseManager and KeyListener, and disabling it has to
 * undo both. Fullscreen ads, the application's background events and the screen's sleep timeout
 * are tried against it as well.
 */
#include "framework/pause/PausePanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"
#include "framework/pause/PauseManager.h"
#include "engine/platform/Screen.h"
#include "framework/scenes/KeyListener.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/SleeplessSceneBaseOffer.h"
#include "framework/services/PointerClickHandler.h"
#include "services/ads/AdsInterop.h"
#include "tests/framework/services/FrameworkTestSupport.h"

namespace {

using Brenk::PauseManager;
using Brenk::PausePanel;
using Engine::Key;

class PausePanelTest : public ::testing::Test {
protected:
    PausePanelTest() {
        // Runs before any panel is built, so the manager's agent gets the background event ahead
        // of the panel. The background tests below depend on that order.
        PauseManager::StaticAwake();
        Build();
    }
    // A new panel in the current scene, not yet awake.
    void Build() {
        // The sleep test calls this again after a scene load; the fixture's pointers then refer to
        // the new objects.
        Engine::World& w = h.GetWorld();
        root = &w.CreateObject("Pause");
        root->SetActive(false);  // the parts are set before it wakes, as a scene sets them
        panelBody = &w.CreateObject("Panel", root);
        blockerArea = &w.CreateObject("Blocker", root);
        panel = &root->AddComponent<PausePanel>();
        panel->pannel = panelBody->SelfRef();
        panel->blocker = blockerArea->SelfRef();
    }
    void Wake() {
        root->SetActive(true);
        h.Step();
    }
    // Shown or hidden, with the animation done.
    bool Shown() {
        // 0.3 s is longer than the panel's 0.2 s animation, so a closing panel has been
        // deactivated by the time it is read. isVisible, in contrast, answers at once.
        h.StepSeconds(0.3f);
        return panelBody->ActiveSelf();
    }
    // Build puts no click handler on the blocker, so this works only after Wake, once the panel
    // has added one.
    void Tap() { blockerArea->GetComponent<Brenk::PointerClickHandler>()->OnPointerClick(Engine::PointerEventData{}); }

    FrameworkTest::FrameworkHarness h;
    Engine::GameObject* root = nullptr;
    Engine::GameObject* panelBody = nullptr;
    Engine::GameObject* blockerArea = nullptr;
    PausePanel* panel = nullptr;
};

// An offer that names one scene, "awake", as the place where the screen must not sleep.
struct AwakeIn : Brenk::SleeplessSceneBaseOffer {
    std::vector<std::string> ScenesList() override { return {"awake"}; }
};

}  // namespace

TEST_F(PausePanelTest, DialogDefaults) {
    EXPECT_FLOAT_EQ(panel->anim_duration, 0.2f);
    EXPECT_TRUE(panel->disable_on_overlap_view);
    EXPECT_TRUE(panel->show_on_esc);
    EXPECT_TRUE(panel->ignore_application_pause);
}

TEST_F(PausePanelTest, MirrorsThePauseAndATapOutsideResumes) {
    Wake();
    EXPECT_FALSE(Shown());
    PauseManager::SetPause(true);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(Shown());  // opens in real time although game time stands still
    Tap();
    EXPECT_FALSE(PauseManager::IsPaused());
    EXPECT_FALSE(PauseManager::IsGamePaused());
    EXPECT_FALSE(Shown());
}

TEST_F(PausePanelTest, EnabledDuringAPauseShowsItself) {
    Wake();
    root->SetActive(false);
    // The disabled panel does not hear this change, so it has to read the manager's state when it
    // is enabled again.
    PauseManager::SetPause(true, false);
    root->SetActive(true);
    EXPECT_TRUE(Shown());
}

TEST_F(PausePanelTest, TheBackKeyTogglesThePauseWhileEnabled) {
    Wake();
    h.PressKey(Key::Escape);
    EXPECT_TRUE(PauseManager::IsPaused());
    // IsGamePaused tells a pause asked for by the user from one made by the background, which
    // leaves it false.
    EXPECT_TRUE(PauseManager::IsGamePaused());
    EXPECT_TRUE(Shown());
    h.PressKey(Key::Escape);
    EXPECT_FALSE(PauseManager::IsPaused());
    EXPECT_FALSE(Shown());
    // Another watched key is not the panel's.
    Brenk::KeyListener::AddKey(Key::Space);
    // Handlers hear any watched key, so the panel has to look at which key it was given.
    h.PressKey(Key::Space);
    EXPECT_FALSE(PauseManager::IsPaused());
}

TEST_F(PausePanelTest, WithoutShowOnEscTheBackKeyDoesNothing) {
    // Set before Wake because the panel registers its key handler when it is enabled; with the
    // flag off no handler is added.
    panel->show_on_esc = false;
    Wake();
    h.PressKey(Key::Escape);
    EXPECT_FALSE(PauseManager::IsPaused());
    EXPECT_EQ(Brenk::KeyListener::HandlerCount(), 0u);
}

TEST_F(PausePanelTest, DisablingWhilePausedResumesAndLetsGo) {
    Wake();
    PauseManager::SetPause(true);
    ASSERT_TRUE(Shown());
    // Deactivating the panel also ends the pause it was showing: both flags clear and time runs at
    // 1.0 again.
    root->SetActive(false);
    EXPECT_FALSE(PauseManager::IsPaused());
    EXPECT_FALSE(PauseManager::IsGamePaused());
    EXPECT_EQ(h.GetWorld().GetTime().timeScale, 1.0f);
    EXPECT_EQ(Brenk::KeyListener::HandlerCount(), 0u);
    // No longer listening: a pause neither shows it nor does the back key reach it.
    EXPECT_EQ(PauseManager::OnPause().Count(), 0u);
    h.PressKey(Key::Escape);
    EXPECT_FALSE(PauseManager::IsPaused());
}

TEST_F(PausePanelTest, AFullscreenAdKeepsItFromReacting) {
    Wake();
    Brenk::ADS::Core::AdsInterop::setFullscreenAdVisible(true);
    PauseManager::SetPause(true);
    // The pause itself takes effect under the ad; it is the panel that stays hidden.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(Shown());
    Brenk::ADS::Core::AdsInterop::setFullscreenAdVisible(false);
    PauseManager::SetPause(false);
}

// The pause manager's background rule runs first (its agent is older than any
// panel), so the panel's own step counts only where that rule stands aside.
TEST_F(PausePanelTest, TheBackgroundPauseStaysTheBackgroundsWithAPanelThatDoesNotIgnoreIt) {
    panel->IgnoreApplicationPause(false);
    Wake();
    h.GetWorld().SendApplicationPause(true);
    h.Step();
    EXPECT_TRUE(PauseManager::IsPaused());
    // Paused but not game paused marks the pause as the background's own, which is what lets the
    // return lift it below.
    EXPECT_FALSE(PauseManager::IsGamePaused());
    EXPECT_TRUE(Shown());
    h.GetWorld().SendApplicationPause(false);
    h.Step();
    EXPECT_FALSE(PauseManager::IsPaused());
    EXPECT_FALSE(Shown());
}

TEST_F(PausePanelTest, UnderAFullscreenAdOnlyAPanelThatDoesNotIgnoreTheBackgroundPauses) {
    // Under the ad the manager does not pause for the background. With ignore true the panel
    // stands aside too, so nothing pauses. With ignore false the panel pauses by itself, and that
    // counts as a game pause, so the return leaves it in place.
    for (bool ignore : {true, false}) {
        SCOPED_TRACE(ignore);
        panel->IgnoreApplicationPause(ignore);
        // The first pass wakes the panel; the second changes the setting on a panel that is
        // already awake.
        if (!root->ActiveSelf()) Wake();
        Brenk::ADS::Core::AdsInterop::setFullscreenAdVisible(true);
        h.GetWorld().SendApplicationPause(true);
        h.Step();
        EXPECT_EQ(PauseManager::IsPaused(), !ignore);
        EXPECT_EQ(PauseManager::IsGamePaused(), !ignore);
        h.GetWorld().SendApplicationPause(false);
        h.Step();
        // The user's pause holds over the return.
        EXPECT_EQ(PauseManager::IsPaused(), !ignore);
        EXPECT_FALSE(panel->isVisible());  // not while the ad is up
        // The ad and the pause are both cleared, so that the second pass starts from a running
        // game.
        Brenk::ADS::Core::AdsInterop::setFullscreenAdVisible(false);
        PauseManager::SetPause(false);
    }
}

TEST_F(PausePanelTest, ShownTheScreenMaySleepHiddenItFollowsTheSleeplessOffer) {
    for (const char* name : {"awake", "sleepy"}) h.GetWorld().Scenes().RegisterScene(name, [](Engine::World&, Engine::Scene&) {});
    Brenk::SceneManagement::SceneLoaderBase::AddOffer(std::make_shared<AwakeIn>());
    const Engine::Screen& screen = h.GetWorld().GetScreen();
    const int never = static_cast<int>(Engine::SleepTimeout::NeverSleep);
    // hidden is the timeout expected while the panel is closed: no sleep in "awake", which the
    // offer names, and 60 in "sleepy". While it is shown the timeout is 60 in both.
    for (auto [scene, hidden] : {std::pair{"awake", never}, std::pair{"sleepy", 60}}) {
        SCOPED_TRACE(scene);
        h.GetWorld().Scenes().LoadScene(scene);
        h.Step();
        // The load replaced the scene that held the earlier panel, so a new one is built in this
        // scene.
        Build();
        Wake();
        PauseManager::SetPause(true);
        EXPECT_EQ(screen.SleepTimeoutSetting(), 60);
        PauseManager::SetPause(false);
        EXPECT_EQ(screen.SleepTimeoutSetting(), hidden);
    }
}
