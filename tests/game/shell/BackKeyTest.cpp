/*
 * Presses Escape in small built scenes and checks which reaction follows: the popup's back action,
 * the home button opening the popup, a panel being deactivated, a quit request or nothing. Load
 * stores a Layout and loads a scene by name, and the scene's builder, Build, creates the objects
 * from that stored layout. Load then attaches listeners to the new popup, which fill the counters
 * that the tests compare after the key press. The runner is started once per test and outlives
 * these scene changes.
 */
#include "ShellFixture.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/shell/EscapeController.h"
#include "game/shell/GoHomeButtonView.h"
#include "game/shell/GoHomeView.h"
#include "game/shell/SceneLoader.h"
#include "game/state/StateRecords.h"

using QuenbyKids::Molari::UI::Views::GoHomeButtonView;
using QuenbyKids::Molari::UI::Views::GoHomeView;

namespace {

// One scene of a back-key case: which named objects are active, and whether
// "BackScreen" carries its popup view.
struct Layout {
    std::vector<std::string> active;
    // When false, "BackScreen" exists and can be active but has no GoHomeView, so the popup
    // pointer stays null and no listeners are attached.
    bool popupHasView = true;
};

class BackKeyTest : public ShellFixture {
protected:
    BackKeyTest() {
        QuenbyKids::Molari::Core::RegisterStateRecords(records);
        runner = StartRunner();
        // All four names share one builder, which reads the layout when the scene loads and not
        // when it is registered. One registration therefore serves every layout a test loads
        // later.
        for (const char* scene : {"runner", "test", "main_menu", "Consent"})
            harness.GetWorld().Scenes().RegisterScene(scene, [this](Engine::World& w, Engine::Scene&) { Build(w); });
    }

    bool Active(const char* name) const {
        for (const auto& n : layout.active)
            if (n == name) return true;
        return false;
    }

    // Every routed object, active as the layout says.
    void Build(Engine::World& w) {
            // Unlisted objects are created too, but inactive, so a case differs from the others
            // only in what is active.
            for (const char* name : {"AddGiftScreen", "ConvStep", "ToysPanel", "AlbumPanel", "CustomizeItemPanel",
                                     "SettingsScreen", "PuzzlePanel"})
                w.CreateObject(name).SetActive(Active(name));
            Engine::GameObject& screen = w.CreateObject("BackScreen");
            if (layout.popupHasView) popup = &screen.AddComponent<GoHomeView>();
            Engine::GameObject& button = w.CreateObject("BackButton");
            button.AddComponent<Engine::Button>();
            home = &button.AddComponent<GoHomeButtonView>();
            home->SetGoHomePanel(popup);
            // Activation comes last, after the views are added and linked. An inactive
            // "BackScreen" thus still has its popup, which the home button can open.
            screen.SetActive(Active("BackScreen"));
            button.SetActive(Active("BackButton"));
    }

    void Load(const char* scene, Layout sceneLayout) {
        layout = std::move(sceneLayout);
        // The pointer belongs to the previous scene, and Build sets it again only when the layout
        // has a view. Left alone, it would refer to an object of the old scene.
        popup = nullptr;
        backs = 0;
        toggles.clear();
        harness.GetWorld().Scenes().LoadScene(scene);
        // The listeners are attached after these frames, so anything the popup raises while the
        // scene settles is not counted.
        harness.Step(2);
        if (popup != nullptr) {
            popup->OnBack.AddListener([this] { ++backs; });
            popup->OnToggle.AddListener([this](bool show) { toggles.push_back(show); });
        }
    }

    QuenbyKids::Molari::Core::Runner* runner = nullptr;
    Layout layout;
    GoHomeView* popup = nullptr;
    GoHomeButtonView* home = nullptr;
    int backs = 0;
    std::vector<bool> toggles;
};

}  // namespace

TEST_F(BackKeyTest, TheStartUpObjectCarriesTheControllerAcrossScenes) {
    ASSERT_NE(runner, nullptr);
    EXPECT_NE(runner->GetGameObject().GetComponent<EscapeController>(), nullptr);
    Load("runner", {});
    EXPECT_NE(harness.GetWorld().FindObjectOfType<EscapeController>(), nullptr);
}

TEST_F(BackKeyTest, RoutesByScene) {
    struct Case {
        const char* scene;
        Layout layout;
        int backs;          // the popup's back action
        bool popupOpened;   // the home button opened the popup
        const char* deactivated;
    };
    // The rows pin the order of the matches. In "runner" an active BackScreen wins over
    // BackButton, giving one back action and no opened popup; in "test" an active PuzzlePanel
    // comes before both and swallows the key. "Consent" does not react even with both active.
    const Case cases[] = {
        {"runner", {{"BackScreen", "BackButton"}}, 1, false, nullptr},
        {"runner", {{"BackButton"}}, 0, true, nullptr},
        {"runner", {{}}, 0, false, nullptr},
        // The first match decides even without its view: the button is not tried.
        {"runner", {{"BackScreen", "BackButton"}, false}, 0, false, nullptr},
        {"test", {{"PuzzlePanel", "BackScreen", "BackButton"}}, 0, false, nullptr},
        {"test", {{"BackScreen", "BackButton"}}, 1, false, nullptr},
        {"test", {{"BackButton"}}, 0, true, nullptr},
        {"main_menu", {{"ToysPanel", "SettingsScreen"}}, 0, false, nullptr},
        {"main_menu", {{"AddGiftScreen"}}, 0, false, nullptr},
        {"main_menu", {{"CustomizeItemPanel"}}, 0, false, "CustomizeItemPanel"},
        {"Consent", {{"BackScreen", "BackButton"}}, 0, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " with " + std::to_string(c.layout.active.size()) + " active");
        Load(c.scene, c.layout);
        harness.PressKey(Engine::Key::Escape);
        EXPECT_EQ(backs, c.backs);
        // The empty check guards front(). Only the first toggle counts, and it must be true,
        // meaning show.
        EXPECT_EQ(!toggles.empty() && toggles.front(), c.popupOpened);
        EXPECT_FALSE(harness.GetWorld().GetApplication().QuitRequested());
        if (c.deactivated != nullptr) {
            // The panel was active after Load, so finding nothing by name now means that the key
            // deactivated it.
            EXPECT_EQ(harness.GetWorld().FindObject(c.deactivated), nullptr);
        }
    }
}

// A quit request stays for the run, so each case has its own World.
TEST_F(BackKeyTest, TheBareMainMenuQuits) {
    Load("main_menu", {{}});
    EXPECT_FALSE(harness.GetWorld().GetApplication().QuitRequested());
    harness.PressKey(Engine::Key::Escape);
    EXPECT_TRUE(harness.GetWorld().GetApplication().QuitRequested());
}

// The popup and the home button are not part of the main menu's route: although both are active,
// the key asks to quit and the back action stays at 0.
TEST_F(BackKeyTest, TheMainMenuQuitsWhenOnlyUnlistedPanelsAreOpen) {
    Load("main_menu", {{"BackScreen", "BackButton"}});
    harness.PressKey(Engine::Key::Escape);
    EXPECT_TRUE(harness.GetWorld().GetApplication().QuitRequested());
    EXPECT_EQ(backs, 0);
}

TEST_F(BackKeyTest, ActsOnceWhenTheKeyGoesDownAndNeverDuringATransition) {
    Load("runner", {{"BackScreen"}});
    harness.PressKey(Engine::Key::Escape);
    // The extra frames would raise the count above 1 if the press were handled again in a later
    // frame.
    harness.Step(3);
    EXPECT_EQ(backs, 1);

    // The switch is still under way when the key is pressed again, so the count has to stay at 1.
    Brenk::SceneLoader::SwitchToScene(Brenk::Scenes::runner);
    ASSERT_TRUE(Brenk::SceneLoader::IsLoadingLevel());
    harness.PressKey(Engine::Key::Escape);
    EXPECT_EQ(backs, 1);
}
