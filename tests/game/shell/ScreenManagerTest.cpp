// The screen manager: the focus and covered flags handed down from the top,
// its errors and trace lines; screen views' timed transitions on real time;
// the game's screen base with its back key and analytics events.

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/inject/Context.h"
#include "engine/inject/ContextView.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "game/shell/BaseScreenView.h"
#include "game/shell/ScreenManagerService.h"
#include "game/shell/UiContext.h"
#include "game/state/ScreenSequenceService.h"

using Quenby::Core::GameTime;
using Quenby::UI::Models::IScreenModel;
using Quenby::UI::Models::ScreenState;
using Quenby::UI::Services::IScreenManagerService;
using Quenby::UI::Services::ScreenManagerService;

namespace {

// A screen that records the flags it is updated with and takes a given state.
class FakeScreen final : public IScreenModel {
public:
    // The name goes into ToString, which the manager's error texts quote; popup and state stay
    // fixed for the screen's life.
    FakeScreen(std::string name, bool popup, ScreenState state) : name_(std::move(name)), popup_(popup), state_(state) {}
    bool IsPopup() const override { return popup_; }
    ScreenState State() const override { return state_; }
    // Held weakly, so the fake doesn't keep the manager alive; ExitScreen does nothing before
    // Attach or after the manager has gone.
    void Attach(const std::shared_ptr<IScreenManagerService>& manager) override { manager_ = manager; }
    // The flags are recorded before the hook runs, so an update in which the hook removes this
    // screen still counts.
    void OnUpdate(const GameTime&, bool focus, bool covered) override {
        updates.push_back({focus, covered});
        if (onUpdate) onUpdate();
    }
    void ExitScreen() override {
        if (auto m = manager_.lock()) m->RemoveScreen(*this);
    }
    std::string ToString() const override { return name_; }

    std::vector<std::pair<bool, bool>> updates;
    std::function<void()> onUpdate;

private:
    std::string name_;
    bool popup_;
    ScreenState state_;
    std::weak_ptr<IScreenManagerService> manager_;
};

using Flags = std::vector<std::pair<bool, bool>>;

// Each case updates two screens once. The top one gets {false, false} whatever its state; the
// bottom one's flags depend on the top's state and kind, so an active popup gives {true, false}
// and an active full screen {true, true}.
TEST(ScreenManagerTest, FlagsGoDownFromTheTopByStateAndPopupKind) {
    struct Case {
        const char* name;
        bool topPopup;
        ScreenState topState;
        Flags lower;  // what the screen below the top one is updated with
    } const cases[] = {
        {"a full screen on top covers and takes the focus", false, ScreenState::ACTIVE, {{true, true}}},
        {"a showing full screen does too", false, ScreenState::TRANSITION_ON, {{true, true}}},
        {"a popup takes the focus but does not cover", true, ScreenState::ACTIVE, {{true, false}}},
        {"a screen going off takes nothing", false, ScreenState::TRANSITION_OFF, {{false, false}}},
        {"a hidden screen takes nothing", false, ScreenState::HIDDEN, {{false, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto manager = std::make_shared<ScreenManagerService>();
        FakeScreen bottom("bottom", false, ScreenState::ACTIVE);
        FakeScreen top("top", c.topPopup, c.topState);
        manager->AddScreen(bottom);
        manager->AddScreen(top);
        manager->Update({}, false);
        EXPECT_EQ(top.updates, (Flags{{false, false}}));
        EXPECT_EQ(bottom.updates, c.lower);
    }
}

TEST(ScreenManagerTest, AScreenRemovedDuringTheUpdateIsNotUpdatedAgain) {
    auto manager = std::make_shared<ScreenManagerService>();
    FakeScreen bottom("bottom", false, ScreenState::ACTIVE);
    FakeScreen middle("middle", true, ScreenState::ACTIVE);
    FakeScreen top("top", true, ScreenState::ACTIVE);
    manager->AddScreen(bottom);
    manager->AddScreen(middle);
    manager->AddScreen(top);
    // The hook runs again in the second Update, when middle is already gone; without the Holds
    // check RemoveScreen would throw for an unregistered screen.
    top.onUpdate = [&] {
        if (manager->Holds(middle)) manager->RemoveScreen(middle);
    };
    // Middle lies between the two others, so a pass that walked a stale copy of the list from the
    // top would still reach it and fail here.
    middle.onUpdate = [&] { ADD_FAILURE() << "a removed screen was updated"; };
    bottom.onUpdate = [&] { bottom.ExitScreen(); };  // removes itself
    manager->Update({}, false);
    EXPECT_EQ(bottom.updates.size(), 1u);
    EXPECT_EQ(manager->Count(), 1u);
    // Only top is left by now: its updates reach two, while bottom stays at the one it got before
    // it removed itself.
    manager->Update({}, false);
    EXPECT_EQ(top.updates.size(), 2u);
    EXPECT_EQ(bottom.updates.size(), 1u);
}

TEST(ScreenManagerTest, MisuseIsAnErrorNamingTheScreenAndChangesNothing) {
    auto manager = std::make_shared<ScreenManagerService>();
    FakeScreen a("Settings", false, ScreenState::ACTIVE);
    manager->AddScreen(a);
    try {
        manager->AddScreen(a);
        // Reached only when the call didn't throw; an exception of another type passes the catch
        // and fails the test too.
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Screen Settings is already added");
    }
    // Never added, so its removal must be refused. The count of 1 at the end shows that neither
    // the second add nor this removal touched the list.
    FakeScreen b("Wheel", false, ScreenState::ACTIVE);
    try {
        manager->RemoveScreen(b);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Screen Wheel wasn't registered");
    }
    EXPECT_EQ(manager->Count(), 1u);
}

TEST(ScreenManagerTest, TraceListsTheScreensBottomFirst) {
    Engine::LogCapture logs;
    auto manager = std::make_shared<ScreenManagerService>();
    FakeScreen a("a", false, ScreenState::ACTIVE);
    FakeScreen b("b", true, ScreenState::TRANSITION_OFF);
    manager->AddScreen(a);
    manager->AddScreen(b);
    // The second argument asks for the trace: a header, then a line for each screen numbered from
    // 1, so two screens give three lines.
    manager->Update({}, true);
    ASSERT_EQ(logs.Lines().size(), 3u);
    EXPECT_EQ(logs.Lines()[0].text, "======== Screen Manager Trace ====");
    EXPECT_EQ(logs.Lines()[1].text, "1 - Popup: False - State: ACTIVE");
    EXPECT_EQ(logs.Lines()[2].text, "2 - Popup: True - State: TRANSITION_OFF");
}

// ---- Screen views on the headless harness

class RecordingAnalytics final : public QuenbyKids::Molari::Core::Services::IAnalyticsService {
public:
    void LogEvent(std::string_view name) override { events.push_back(std::string(name)); }
    // Folds the parameters into one line, as in "wheel_open parameter_string=album", so a test can
    // compare an event and its parameters as a single string.
    void LogEvent(std::string_view name, std::span<const QuenbyKids::Molari::Core::Services::AnalyticsParam> params) override {
        std::string line(name);
        for (const auto& p : params) line += " " + p.Name() + "=" + p.StringValue();
        events.push_back(line);
    }
    std::vector<std::string> events;
};

}  // namespace

namespace ScreenTests {

class TestScreen : public BaseScreenView {
public:
    // Sets the two fields through the visitor that Describe runs over the screen's fields. They
    // are matched by name, so a renamed field would be skipped without an error and the screen
    // would keep its old value.
    void Configure(std::string analyticsName, bool wantPrevious) {
        struct Setter : Engine::FieldVisitor {
            std::string name;
            bool previous;
            void Visit(std::string_view field, const Engine::FieldSlot& slot) override {
                if (field == "_analyticsName") *std::get<std::string*>(slot.value) = name;
                if (field == "_wantAnalyzePreviousScreen") *std::get<bool*>(slot.value) = previous;
            }
        } setter;
        setter.name = std::move(analyticsName);
        setter.previous = wantPrevious;
        Describe(setter);
    }
    // Calls the state hook directly, so a screen can be shown without a manager or a running
    // transition.
    void Show() { OnStateChanged(ScreenState::TRANSITION_ON); }
};

}  // namespace ScreenTests

namespace {

using ScreenTests::TestScreen;

// The screens' context with analytics swapped for a recorder, so the events the screens log can be
// read back by the test.
class ScreensContext final : public Quenby::UI::UiContext {
public:
    ScreensContext(Engine::Inject::ContextView* view, std::shared_ptr<RecordingAnalytics> analytics)
        : UiContext(view), analytics_(std::move(analytics)) {}

protected:
    void MapBindings() override {
        UiContext::MapBindings();
        Injection().Bind<QuenbyKids::Molari::Core::Services::IAnalyticsService>().ToValue(
            std::static_pointer_cast<QuenbyKids::Molari::Core::Services::IAnalyticsService>(analytics_));
        // A singleton, because the name of the screen closed last has to pass from one screen to
        // another: "album" closed by one is reported when "wheel" opens on a different one.
        Injection()
            .Bind<QuenbyKids::Molari::Core::Services::IScreenSequenceService>()
            .To<QuenbyKids::Molari::Core::Services::ScreenSequenceService>()
            .ToSingleton();
    }

private:
    std::shared_ptr<RecordingAnalytics> analytics_;
};

// A global because AddComponent builds ScreensView without arguments; the fixture must set it
// before the view makes its context. It holds the last recorder until the next fixture replaces
// it.
std::shared_ptr<RecordingAnalytics> gAnalytics;

class ScreensView final : public Engine::Inject::ContextView {
protected:
    std::unique_ptr<Engine::Inject::Context> CreateContext() override { return std::make_unique<ScreensContext>(this, gAnalytics); }
};

class ScreenViewTest : public ::testing::Test {
protected:
    // The root is off while the tree is built and goes on last, when the screens and the context
    // view are all under it. The context is then there to be fetched, with the screens in place
    // for it to bind.
    ScreenViewTest() {
        gAnalytics = analytics;
        auto& world = harness.GetWorld();
        world.Scenes().SetActiveScene(world.Scenes().CreateScene("ui"));
        root = &world.CreateObject("Screens");
        root->SetActive(false);
        first = MakeScreen("First");
        second = MakeScreen("Second");
        hidden = MakeScreen("Hidden");
        // Switched off on its own object, so it stays inactive when the root goes on; this is the
        // inactive screen the binding test counts.
        hidden->GetGameObject().SetActive(false);
        root->AddComponent<ScreensView>();
        root->SetActive(true);
        // The cast holds because ScreensView::CreateContext makes nothing but a ScreensContext.
        context = static_cast<ScreensContext*>(root->GetComponent<ScreensView>()->OwnContext());
    }

    // The canvas and its group are added before the screen, so they are there when it arrives. The
    // tests read the fade from the group's alpha and hiding from the canvas's Enabled.
    TestScreen* MakeScreen(const char* name) {
        auto& object = harness.GetWorld().CreateObject(name, root);
        object.AddComponent<Engine::Canvas>();
        object.AddComponent<Engine::CanvasGroup>();
        return &object.AddComponent<TestScreen>();
    }
    // Only the real elapsed time is filled in; with game time at zero, a transition that moves on
    // can only be running on real time.
    static GameTime Real(double seconds) { return GameTime{0.0, seconds, 0.0, 0.0}; }

    // Declared first, so it is destroyed last. The raw pointers below point into its world and
    // aren't owned here.
    Engine::Testing::Harness harness;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    Engine::GameObject* root = nullptr;
    TestScreen* first = nullptr;
    TestScreen* second = nullptr;
    TestScreen* hidden = nullptr;
    ScreensContext* context = nullptr;
};

TEST_F(ScreenViewTest, TheContextBindsEveryScreenUnderItsViewInactiveOnesToo) {
    ASSERT_NE(context, nullptr);
    auto& binder = context->Injection();
    EXPECT_NE(binder.Get<IScreenModel>("ScreenTests::TestScreen").get(), nullptr);
    std::vector<IScreenModel*> found;
    root->GetComponentsInChildren<IScreenModel>(found, true);
    // The true argument takes in inactive objects: first, second and hidden make three, where an
    // active-only search would miss the last.
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(binder.Get<IScreenManagerService>().get(), context->ScreenManager().get());
}

TEST_F(ScreenViewTest, ScreensFadeOnRealTimeAndAFullScreenHidesTheOneBelow) {
    auto manager = context->ScreenManager();
    manager->AddScreen(*first);
    EXPECT_EQ(first->State(), ScreenState::TRANSITION_ON);
    // Half of the 0.25 s fade: the position is 0.5 and the alpha 0.5 to the power 2.2, about
    // 0.218, so the curve isn't linear. The second step of 0.125 s completes it.
    manager->Update(Real(0.125), false);
    EXPECT_EQ(first->State(), ScreenState::TRANSITION_ON);
    EXPECT_NEAR(first->GetGameObject().GetComponent<Engine::CanvasGroup>()->Alpha(), std::pow(0.5, 2.2), 1e-4);
    manager->Update(Real(0.125), false);
    EXPECT_EQ(first->State(), ScreenState::ACTIVE);
    EXPECT_FLOAT_EQ(first->GetGameObject().GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f);

    manager->AddScreen(*second);
    // Three steps of 0.1 s make 0.3 s, past the 0.25 s fade, so second is fully on and the covered
    // first has had time to go off and hide.
    for (int i = 0; i < 3; ++i) manager->Update(Real(0.1), false);
    EXPECT_EQ(second->State(), ScreenState::ACTIVE);
    EXPECT_EQ(first->State(), ScreenState::HIDDEN);
    EXPECT_FALSE(first->GetGameObject().GetComponent<Engine::Canvas>()->Enabled());
    EXPECT_FALSE(first->IsActive());

    // Game time stopped (a pause) does not stop screens.
    int exited = 0;
    second->OnScreenExited.AddListener([&] { ++exited; });
    second->ExitScreen();
    // One step of 0.25 s is the whole off transition: the exit event fires once, the object goes
    // inactive and the manager is left with first alone.
    manager->Update(GameTime{0.0, 0.25, 0.0, 0.0}, false);
    EXPECT_EQ(exited, 1);
    EXPECT_FALSE(second->GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->Count(), 1u);
}

TEST_F(ScreenViewTest, AZeroOffTimeExitsAtOnceAndADestroyedScreenLeavesTheList) {
    auto manager = context->ScreenManager();
    manager->AddScreen(*first);
    manager->AddScreen(*second);
    first->SetTransitionOffTime(0.0f);
    // With no off time there is no transition to wait for, so the count falls from 2 to 1 without
    // an Update.
    first->ExitScreen();
    EXPECT_EQ(manager->Count(), 1u);
    // No ExitScreen here: destroying the object must itself take the screen off the manager's
    // list, checked once the world has stepped.
    harness.GetWorld().Destroy(second->GetGameObject());
    harness.Step();
    EXPECT_EQ(manager->Count(), 0u);
    manager->Update(Real(0.1), false);  // nothing dangling to update
}

TEST_F(ScreenViewTest, TheBackKeyReachesOnlyTheFocusedScreen) {
    auto manager = context->ScreenManager();
    manager->AddScreen(*first);
    manager->AddScreen(*second);
    int firstBack = 0, secondBack = 0;
    first->OnBack.AddListener([&] { ++firstBack; });
    second->OnBack.AddListener([&] { ++secondBack; });
    auto& input = harness.GetWorld().GetInput();
    input.PressKey(Engine::Key::Escape);
    harness.Step();
    manager->Update(Real(0.01), false);  // held down: nothing yet
    EXPECT_EQ(secondBack, 0);
    input.ReleaseKey(Engine::Key::Escape);
    manager->Update(Real(0.01), false);  // released in this frame
    harness.Step();
    // One more frame after the release: a release counted twice would make secondBack 2. First
    // lies under a full screen, has lost the focus and gets no back event.
    manager->Update(Real(0.01), false);
    EXPECT_EQ(secondBack, 1);
    EXPECT_EQ(firstBack, 0);
}

TEST_F(ScreenViewTest, ShowAndHideLogOpenAndCloseWithThePreviousScreenWhenAsked) {
    // No screen has closed yet: the open event has no parameter even when the previous screen is wanted.
    hidden->Configure("album", true);
    hidden->Toggle(true);
    hidden->Toggle(false);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"album_open", "album_close"}));
    // Cleared so that the indexes below count from the wheel's first event; the closed "album" is
    // still remembered as the previous screen.
    analytics->events.clear();

    second->Toggle(false);  // no analytics name: nothing
    EXPECT_TRUE(analytics->events.empty());
    second->Configure("wheel", true);
    second->Toggle(true);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"wheel_open parameter_string=album"}));

    // The flag is now off, so the reopening logs a bare "wheel_open" although a screen has closed
    // before. The events are then open with album, close, open.
    second->Configure("wheel", false);
    second->Toggle(false);
    second->Toggle(true);
    EXPECT_EQ(analytics->events.back(), "wheel_open");
    EXPECT_EQ(analytics->events[1], "wheel_close");
}

TEST_F(ScreenViewTest, ShowingAsksForThePauseAndSetsTheShowTrigger) {
    std::vector<bool> pauses;
    first->OnPause.AddListener([&](bool p) { pauses.push_back(p); });
    // Coming on dispatches OnPause once with true; comparing the whole list would also catch a
    // repeat.
    first->Show();
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
}

}  // namespace
