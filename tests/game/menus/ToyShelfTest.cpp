// The main menu's toy shelf and its puzzle screen, in the game started as it starts, with
// the shipped scene, templates and "puzzles" bundle; taps and drags go through the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/inject/Context.h"
#include "engine/inject/InjectionBinder.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/physics/PhysicsComponents.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/views/ServiceFade.h"
#include "game/menus/MenuComponents.h"
#include "game/shell/MolariRunner.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveManager.h"
#include "game/state/IToyConfig.h"
#include "game/treatment/TreatmentComponents.h"
#include "services/analytics/IAnalyticsService.h"
#include "game/treatment/toys/IPuzzleElement.h"
#include "game/treatment/toys/PuzzleAnchor.h"
#include "game/treatment/toys/PuzzleScreenView.h"
#include "game/treatment/toys/ToyAppearance.h"
#include "game/treatment/toys/ToyShelfPanelMediator.h"
#include "game/treatment/toys/ToyShelfPanelView.h"
#include "game/treatment/toys/ToyView.h"
#include "tests/game/shell/GameStartWorld.h"

namespace {

using namespace QuenbyKids::Molari;
using UI::ToyStates;
using UI::Views::IPuzzleElement;
using UI::Views::IToyView;
using UI::Views::PuzzleScreenView;
using UI::Views::ToyShelfPanelView;

// Keeps the names of the events logged through it.
class RecordingAnalytics final : public Core::Services::IAnalyticsService {
public:
    // The text is copied into a string of its own, since the view need not outlive the call.
    void LogEvent(std::string_view name) override { events.emplace_back(name); }
    // The parameters are dropped, so both overloads leave the same trace and tests compare names
    // alone.
    void LogEvent(std::string_view name, std::span<const Core::Services::AnalyticsParam>) override { events.emplace_back(name); }
    // The toy shelf's events only.
    std::vector<std::string> Toys() const {
        std::vector<std::string> toys;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "toys_open" gives 0 and is kept, "menu_toys_open" gives npos and is not.
        for (const auto& e : events)
            if (e.rfind("toys_", 0) == 0) toys.push_back(e);
        return toys;
    }
    std::vector<std::string> events;
};

// A test calls OpenMainMenu first, because the save, the shelf and the screen are null until it
// has found them. Collect comes before OpenShelf, so that the icons are drawn from the parts it
// added.
class ToyShelfTest : public ::testing::Test, protected GameStartWorld {
protected:
    // The lambda captures nothing, so it can run while the base is being built, before this
    // class's own members exist.
    ToyShelfTest()
        : GameStartWorld([](Engine::ComponentRegistry& registry) {
              Engine::RegisterPhysicsComponents(registry);
              UI::RegisterTreatmentComponents(registry);
              UI::RegisterMenuBindings();
          }) {}
    // The base and its harness are destroyed after this body, so the log can still be read here. A
    // passing test prints nothing.
    ~ToyShelfTest() override {
        if (HasFailure())
            for (const auto& line : harness.Logs().Lines()) std::cerr << line.text << "\n";
    }

    Engine::World& World() { return harness.GetWorld(); }
    // The condition is asked before each frame, so one that already holds costs no frame, and once
    // more at the end, so one met by the last frame still counts. It is called many times and
    // should change nothing.
    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        for (int f = 0; f < frames && !done(); ++f) harness.Step();
        return done();
    }
    void OpenMainMenu() {
        ASSERT_TRUE(World().Boot());
        using Loader = Brenk::SceneManagement::SceneLoaderBase;
        // The name tells which scene is current, the flag that no load is running, and the alpha
        // that the fade has cleared completely; no one of them tells the other two.
        ASSERT_TRUE(StepUntil([] {
            return !Loader::IsLoadingLevel() && Loader::GetCurrentSceneName() == "main_menu" &&
                   Brenk::ServiceFade::CurrentAlpha() == 0.0f;
        }));
        auto* runner = World().FindObjectOfType<Core::Runner>();
        ASSERT_NE(runner, nullptr);
        // The services come from the running game's own binder, so the parts a test adds land in
        // the save that the shelf reads.
        Engine::Inject::InjectionBinder& binder = runner->GetMainContext()->Injection();
        saves = binder.Get<Saving::ISaveManager>();
        config = binder.Get<Core::Config::IMolariGameConfig>();
        // The shelf is injected when it is first shown, so it gets this one.
        binder.Bind<Core::Services::IAnalyticsService>().ToValue(std::static_pointer_cast<Core::Services::IAnalyticsService>(analytics));
        // The argument lets the search reach inactive objects; the shelf is still hidden at this
        // point.
        shelf = World().FindObjectOfType<ToyShelfPanelView>(true);
        ASSERT_NE(shelf, nullptr);
        screen = shelf->PuzzleScreen();
        ASSERT_NE(screen, nullptr);
    }
    Saving::IPlayerSave& Save() { return *saves->SaveData(); }
    void Collect(const std::string& toy, std::initializer_list<int> parts) {
        for (int part : parts) Save().AddToyPuzzlePart(toy, part);
    }
    // World rectangles and pointer positions share one coordinate space here, so a centre can be
    // passed straight to Click or Drag.
    static Engine::Vec2 CentreOf(const Engine::GameObject& object) { return object.GetTransform().WorldRect().Center(); }

    // Opens the shelf with its button and waits until it is filled and the curtain is up again.
    void OpenShelf() {
        harness.Click(CentreOf(*World().FindObject("Canvas/StartScreen/ToysButton")));
        ASSERT_TRUE(StepUntil([this] { return ShelfReady(); })) << "the shelf never filled";
    }
    // An active shelf is not enough: without its mediator and its icons Icon would find nothing,
    // and the curtain is awaited so that a tap does not fall into the transition.
    bool ShelfReady() {
        return shelf->GetGameObject().ActiveInHierarchy() && shelf->GetMediator() != nullptr && !shelf->ToyViews().empty() &&
               CurtainUp();
    }
    // With no curtain object, or one without a group, nothing can cover the screen, so that counts
    // as up. The comparison is exact: an alpha of 0.01 is still down.
    bool CurtainUp() {
        auto* curtain = World().FindObject("TransitionCurtain");
        auto* group = curtain != nullptr ? curtain->GetComponent<Engine::CanvasGroup>() : nullptr;
        return group == nullptr || group->Alpha() == 0.0f;
    }
    // A missing toy is recorded as a failure without ending the test, so callers have to cope with
    // null.
    IToyView* Icon(const std::string& toy) {
        for (IToyView* icon : shelf->ToyViews())
            if (icon->Config()->NameKey() == toy) return icon;
        ADD_FAILURE() << "no icon for " << toy;
        return nullptr;
    }
    // NO_GLOW stands in for a missing icon or appearance. No test here expects that state, so the
    // fallback shows up as a mismatch.
    ToyStates StateOf(const std::string& toy) {
        IToyView* icon = Icon(toy);
        return icon != nullptr && icon->Appearance() != nullptr ? icon->Appearance()->State() : ToyStates::NO_GLOW;
    }
    void Tap(const std::string& toy) {
        if (IToyView* icon = Icon(toy)) harness.Click(CentreOf(icon->Object()));
    }
    // Shown, and the shelf gone behind the curtain, which is up again.
    bool PuzzleShown() {
        return screen->GetGameObject().ActiveInHierarchy() && !screen->Parts().empty() && !shelf->GetGameObject().ActiveInHierarchy() &&
               CurtainUp();
    }
    // A point used by a part is switched off, so the inactive children are counted. Their own flag
    // is read, not the one in the hierarchy, which would also be false under a hidden screen.
    int TakenPoints() {
        int taken = 0;
        Engine::GameObject* places = screen->GetGameObject().Find("Places");
        for (std::size_t i = 0; i < places->ChildCount(); ++i) taken += places->Child(i)->ActiveSelf() ? 0 : 1;
        return taken;
    }
    // Last part first: parts may overlap in their piles, and the later one is on top.
    void Assemble() {
        // The pointers are copied up front, so the loop does not walk the screen's own list while
        // drops are being handled.
        const std::vector<IPuzzleElement*> parts(screen->Parts().rbegin(), screen->Parts().rend());
        for (IPuzzleElement* part : parts) {
            // The anchor is found by the part's index and not by its place in the list, so the
            // reversed order cannot mix them up.
            UI::PuzzleAnchor* anchor = screen->Appearance()->AnchorFor(part->Index());
            ASSERT_NE(anchor, nullptr);
            harness.Drag(CentreOf(part->Image()->GetGameObject()), CentreOf(anchor->GetGameObject()), 8);
            // One more frame lets the drop take effect before the next part is picked up.
            harness.Step();
        }
    }

    std::shared_ptr<Saving::ISaveManager> saves;
    std::shared_ptr<Core::Config::IMolariGameConfig> config;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // Both pointers only refer to components that live in the world; the fixture does not own
    // them.
    ToyShelfPanelView* shelf = nullptr;
    PuzzleScreenView* screen = nullptr;
};

TEST_F(ToyShelfTest, TheShelfShowsEveryToyDrawnByWhatTheSaveHolds) {
    OpenMainMenu();
    ASSERT_FALSE(shelf->GetGameObject().ActiveInHierarchy());
    Collect("toy_teddy", {0, 1, 2});
    Collect("toy_duck", {1});
    Collect("toy_rocket", {0, 1, 2, 3});
    Save().SetToyCombined("toy_rocket");
    OpenShelf();

    // The first check follows the configuration, the second pins the shipped count, so adding a
    // toy means changing the number and the table below.
    ASSERT_EQ(shelf->ToyViews().size(), config->ToyConfigs().size());
    EXPECT_EQ(shelf->ToyViews().size(), 10u) << "the last configured toy is shown too";
    // The teddy has its three parts but is not combined, so it is SHADED; the duck has one of
    // three, so it stays ONLY_SHADE; the rocket is combined, so it is NORMAL. The ball and the
    // balloon are NORMAL with nothing collected.
    const std::map<std::string, ToyStates> expected = {
        {"toy_ball", ToyStates::NORMAL},      {"toy_teddy", ToyStates::SHADED},       {"toy_duck", ToyStates::ONLY_SHADE},
        {"toy_rocket", ToyStates::NORMAL},    {"toy_robot", ToyStates::ONLY_SHADE},   {"toy_dino", ToyStates::ONLY_SHADE},
        {"toy_kite", ToyStates::ONLY_SHADE},  {"toy_unicorn", ToyStates::ONLY_SHADE}, {"toy_train", ToyStates::ONLY_SHADE},
        {"toy_balloon", ToyStates::NORMAL},
    };
    for (const auto& [toy, state] : expected) EXPECT_EQ(StateOf(toy), state) << toy;
    for (IToyView* icon : shelf->ToyViews()) EXPECT_EQ(shelf->ShelfOf(*icon), 0);

    // Only a toy waiting to be assembled reacts: a ready one and one with parts missing do not.
    Tap("toy_rocket");
    Tap("toy_duck");
    // Nothing is expected to happen, so there is no condition to wait for; a second of frames
    // gives a late reaction time to show.
    harness.StepSeconds(1.0f);
    EXPECT_FALSE(screen->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(shelf->GetGameObject().ActiveInHierarchy());

    // Back (the back key) hides the shelf.
    harness.PressKey(Engine::Key::Escape);
    ASSERT_TRUE(StepUntil([this] { return !shelf->GetGameObject().ActiveInHierarchy() && CurtainUp(); }));
}

TEST_F(ToyShelfTest, AnAssembledPuzzleIsSavedAndTheShelfRefilled) {
    OpenMainMenu();
    // The parts are added out of order on purpose: the toy counts as complete all the same.
    Collect("toy_teddy", {2, 0, 1});
    Collect("toy_robot", {0, 1, 2, 3});
    OpenShelf();
    EXPECT_EQ(analytics->Toys(), std::vector<std::string>{"toys_open"});
    Tap("toy_teddy");
    ASSERT_TRUE(StepUntil([this] { return PuzzleShown(); }));
    EXPECT_FALSE(shelf->GetGameObject().ActiveInHierarchy());
    // Going to the puzzle hides the shelf, which logs its close event, though the player did not
    // press back.
    EXPECT_EQ(analytics->Toys(), (std::vector<std::string>{"toys_open", "toys_close"}));
    ASSERT_EQ(screen->Parts().size(), 3u);
    EXPECT_EQ(screen->Appearance()->State(), ToyStates::PUZZLE);
    EXPECT_EQ(TakenPoints(), 3);

    // A part let go away from its drop place stays where it was let go.
    IPuzzleElement& first = *screen->Parts().back();
    const Engine::Vec2 aside{640, 80};
    // This is the last part in the list, the one on top of any overlap, so a drag from its centre
    // takes hold of it. Assemble later reads its centre afresh and picks it up from here.
    harness.Drag(CentreOf(first.Image()->GetGameObject()), aside, 6);
    harness.Step();
    EXPECT_TRUE(first.IsActive());
    EXPECT_NEAR(CentreOf(first.Image()->GetGameObject()).x, aside.x, 1.0f);

    Assemble();
    EXPECT_FALSE(screen->GetGameObject().ActiveInHierarchy()) << "the screen hides at once";
    ASSERT_NE(Save().GetToySave("toy_teddy"), nullptr);
    EXPECT_TRUE(Save().GetToySave("toy_teddy")->IsCombined);
    // The shelf was filled again while hidden: the teddy is ready now.
    ASSERT_TRUE(StepUntil([this] { return CurtainUp() && !shelf->ToyViews().empty(); }));
    EXPECT_EQ(StateOf("toy_teddy"), ToyStates::NORMAL);
    EXPECT_EQ(shelf->ToyViews().size(), 10u);

    // The next puzzle draws from every place point again.
    OpenShelf();
    // Only the new opening is added: assembling the puzzle and refilling the hidden shelf logged
    // no toy event.
    EXPECT_EQ(analytics->Toys(), (std::vector<std::string>{"toys_open", "toys_close", "toys_open"}));
    Tap("toy_robot");
    ASSERT_TRUE(StepUntil([this] { return PuzzleShown(); }));
    EXPECT_EQ(screen->Parts().size(), 4u);
    // Points still taken by the teddy's three parts would show here as a count above 4.
    EXPECT_EQ(TakenPoints(), 4);
}

TEST_F(ToyShelfTest, BackOnThePuzzleScreenClosesItAndShowsTheShelf) {
    OpenMainMenu();
    Collect("toy_duck", {0, 1, 2});
    OpenShelf();
    Tap("toy_duck");
    ASSERT_TRUE(StepUntil([this] { return PuzzleShown(); }));
    harness.PressKey(Engine::Key::Escape);
    ASSERT_TRUE(StepUntil([this] { return ShelfReady(); }));
    EXPECT_FALSE(screen->GetGameObject().ActiveInHierarchy());
    // The entry exists because Collect added parts to it, so it can be read without a null check.
    EXPECT_FALSE(Save().GetToySave("toy_duck")->IsCombined);
    // The duck is back to waiting for assembly, which is what allows the second tap below.
    EXPECT_EQ(StateOf("toy_duck"), ToyStates::SHADED);
    // Its back button does the same.
    Tap("toy_duck");
    ASSERT_TRUE(StepUntil([this] { return PuzzleShown(); }));
    harness.Click(CentreOf(*screen->GetGameObject().Find("Back")));
    ASSERT_TRUE(StepUntil([this] { return ShelfReady(); }));
    EXPECT_FALSE(screen->GetGameObject().ActiveInHierarchy());
}

}  // namespace
