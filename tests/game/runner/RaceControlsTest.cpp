// The race controls: the lane buttons' press rules (tutorial gate, hint, mediated
// or through the control block), swipes read as lane presses, the plates panel's
// figures and choices, and the start panel's countdown end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/inject/Context.h"
#include "engine/inject/InjectionBinder.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/runner/RunnerComponents.h"
#include "game/runner/RunnerContextView.h"
#include "game/runner/ui/ControlButton.h"
#include "game/runner/ui/IControlButtonListener.h"
#include "game/runner/ui/IPlatesPanelListener.h"
#include "game/runner/ui/PlateButton.h"
#include "game/runner/ui/PlatesPanel.h"
#include "game/runner/ui/StartRacePanelView.h"
#include "game/runner/ui/UIButtonSignal.h"
#include "game/runner/views/UIButtonView.h"
#include "game/runner/views/UISwipeDetector.h"
#include "game/state/SeededRandomSource.h"
#include "tests/framework/bundles/BundlesFixture.h"

namespace {

using namespace QuenbyKids::Runner;
using Views::ButtonAction;
using Views::RunnerPitType;
using Views::UIButtonView;
using Views::UISwipeDetector;

// Keeps the lane actions in arrival order, so one comparison with an expected vector checks order,
// repeats and count together. Tests subscribe its address to a ControlButton.
class Presses final : public UI::IControlButtonListener {
public:
    void OnClick(ButtonAction action) override { actions.push_back(action); }
    std::vector<ButtonAction> actions;
};

// Right and wrong choices go into separate lists, so a test can tell which callback the panel
// chose as well as which figure it passed.
class Choices final : public UI::IPlatesPanelListener {
public:
    void SelectPlate(RunnerPitType type, Engine::Vec2 startPoint) override {
        right.push_back(type);
        from = startPoint;
    }
    void SelectWrongPlate(RunnerPitType type) override { wrong.push_back(type); }
    std::vector<RunnerPitType> right, wrong;
    // The start point of the latest right plate. A wrong plate brings no point, so wrong presses
    // leave it unchanged.
    Engine::Vec2 from{};
};

// The hand paths start at the template's root, not at the button: a button on the child "Up" needs
// "Up/Hand", while the Lone template, whose button sits on the root, uses plain "Hand". Both hands
// start inactive, so a visible hand means that a hint was shown.
constexpr const char* kControls = R"({"name": "Controls", "components": [{"type": "QuenbyKids.Runner.UI.ControlButton"}],
  "children": [
    {"name": "Up", "components": [{"type": "QuenbyKids.Runner.Views.UIButtonView", "fields": {"_action": "Up", "_tutorialHand": "Up/Hand"}}],
     "children": [{"name": "Hand", "active": false}]},
    {"name": "Down", "components": [{"type": "QuenbyKids.Runner.Views.UIButtonView", "fields": {"_action": "Down", "_tutorialHand": "Down/Hand"}}],
     "children": [{"name": "Hand", "active": false}]}]})";

// The constructor writes small JSON templates and records into the harness's resources folder, and
// Make then loads them by name. A test therefore depends on these few objects and not on the
// shipped screens.
class RaceControlsTest : public BundlesFixture {
protected:
    RaceControlsTest() {
        RegisterRunnerComponents(components);
        RegisterRunnerRecords(records);
        auto& scenes = world().Scenes();
        scenes.SetActiveScene(scenes.CreateScene("runner"));
        const auto& folder = harness.GetPaths().resources;
        // An ofstream does not create missing folders and fails without an exception, so the
        // folder has to exist before the first write.
        std::filesystem::create_directories(folder);
        // The stream is a temporary: it is flushed and closed at the end of the statement, so the
        // file is complete before a test loads it.
        std::ofstream(folder / "Controls.template.json") << kControls;
        std::ofstream(folder / "Lone.template.json")
            << R"({"name": "Lone", "components": [{"type": "QuenbyKids.Runner.Views.UIButtonView", "fields": {"_action": "Up", "_tutorialHand": "Hand"}}],
                   "children": [{"name": "Hand", "active": false}]})";
        std::ofstream(folder / "vehicles.record.json") << R"({"record": "RunnerVehiclesConfig", "fields": {"Vehicles": []}})";
        // Plates with a sprite each; the star's second entry is the one shown.
        std::string plates;
        const char* figures[] = {"ELLIPSE", "SQUARE", "STAR", "TRIANGLE", "RHOMBUS", "HALFCIRCLE", "CIRCLE", "PENTAGON"};
        for (int t = 1; t <= 8; ++t) {
            std::ofstream(folder / ("Plate" + std::to_string(t) + ".sprite.json")) << R"({"kind": "Shape"})";
            plates += (t > 1 ? ", " : "") + std::string(R"({"Sprite": "Plate)") + std::to_string(t) + R"(", "Type": ")" + figures[t - 1] + "\"}";
        }
        // The list now has nine entries, with STAR third (Plate3) and ninth (Plate8). Plate8 also
        // stays the sprite of PENTAGON, the eighth entry.
        plates += R"(, {"Sprite": "Plate8", "Type": "STAR"})";
        std::string buttons;
        // The three buttons stand at x = 100, 200 and 300, so the start point sent with a right
        // choice tells which button was pressed. Each button carries its own copy of the plate
        // list.
        for (int i = 0; i < 3; ++i)
            buttons += (i > 0 ? ", " : "") + std::string(R"({"name": "Plate)") + std::to_string(i) + R"(", "position": [)" +
                       std::to_string(100 * (i + 1)) + R"(, 50, 0], "components": [{"type": "Image"}, {"type": "Animator", "fields": {"controller": "Shake"}},
                        {"type": "QuenbyKids.Runner.UI.PlateButton", "fields": {"_allPlates": [)" + plates + "]}}]}";
        // The shake lasts 0.4 s and falls back to Idle at its end without a parameter. A test that
        // wants to see a second shake must first let that time pass.
        std::ofstream(folder / "Shake.record.json") << R"({"record": "AnimatorController", "fields": {"name": "Shake", "default": "Idle",
            "parameters": [{"name": "IsWrong", "type": "Trigger"}], "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Wrong", "length": 0.4}],
            "transitions": [{"from": "", "to": "Wrong", "conditions": [{"parameter": "IsWrong", "mode": "If"}]},
                            {"from": "Wrong", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}})";
        std::ofstream(folder / "Plates.template.json")
            << R"({"name": "Plates", "components": [{"type": "QuenbyKids.Runner.UI.PlatesPanel"}], "children": [)" + buttons + "]}";
        // The Animator has no controller here, so no clip fires the panel's events. The test
        // invokes them by name and decides when they come.
        std::ofstream(folder / "Start.template.json") << R"({"name": "Start", "active": false, "components": [{"type": "Animator"},
            {"type": "QuenbyKids.Molari.UI.Views.StartRacePanelView", "fields": {"_text": "Counter"}}],
            "children": [{"name": "Counter", "components": [{"type": "Text"}]}]})";
        // The flag is static and outlives each fixture, so it is cleared before a test and again
        // in the destructor. Otherwise a test that ends with a hint waiting would change the start
        // of the next one.
        UIButtonView::isActiveTutorial = false;
    }
    ~RaceControlsTest() override { UIButtonView::isActiveTutorial = false; }

    // Returns null when the template cannot be loaded, so callers assert on the result before
    // using it. The parent matters for buttons that should find a race context above them.
    Engine::GameObject* Make(const char* name, Engine::GameObject* parent = nullptr) {
        auto look = content->Load<Engine::ObjectTemplate>(name);
        return look ? content->Instantiate(*look, parent) : nullptr;
    }
    // Dereferences without a check: the name must be an object in the template that carries a
    // UIButtonView.
    static UIButtonView& Button(Engine::GameObject& controls, const char* name) {
        return *controls.Find(name)->GetComponent<UIButtonView>();
    }
    static bool HandShown(UIButtonView& button) { return button.GetGameObject().Find("Hand")->ActiveSelf(); }
    // Presses through the Engine::Button on the view's object, as a real tap would. The templates
    // here list just the view, so the Button has to come with it.
    static void Tap(UIButtonView& button) { button.GetGameObject().GetComponent<Engine::Button>()->Press(); }
    void TutorialDone(bool done) { world().Prefs().SetInt(UIButtonView::TUTORIAL_PREF, done ? 1 : 0); }
};

// The tutorial preference stays 0 throughout, so the visible hand alone decides whether a press
// counts. The accepted press runs the hint's callback, clears the flag, hides the hand and still
// reaches the control block. It does not finish the tutorial, which is why the next tap on the
// same button is dropped.
TEST_F(RaceControlsTest, BeforeTheTutorialOnlyTheHintedButtonReactsAndItsPressAdvancesTheHint) {
    TutorialDone(false);
    Engine::GameObject* controls = Make("Controls");
    ASSERT_NE(controls, nullptr);
    Presses presses;
    controls->GetComponent<UI::ControlButton>()->Subscribe(&presses);
    UIButtonView& up = Button(*controls, "Up");
    UIButtonView& down = Button(*controls, "Down");

    Tap(up);
    Tap(down);
    EXPECT_TRUE(presses.actions.empty()) << "no hand shown: ignored";

    int hinted = 0;
    // The event is static and shared by the live buttons. Both hear this call, and each compares
    // the action with its own.
    UIButtonView::DoShowTutorial.Invoke([&] { ++hinted; }, ButtonAction::Up);
    EXPECT_TRUE(UIButtonView::isActiveTutorial);
    EXPECT_TRUE(HandShown(up));
    EXPECT_FALSE(HandShown(down)) << "only the button of that action shows the hint";
    Tap(down);
    EXPECT_TRUE(presses.actions.empty());
    EXPECT_EQ(hinted, 0);

    Tap(up);
    EXPECT_EQ(hinted, 1);
    EXPECT_FALSE(UIButtonView::isActiveTutorial);
    EXPECT_FALSE(HandShown(up));
    EXPECT_EQ(presses.actions, (std::vector<ButtonAction>{ButtonAction::Up}));
    Tap(up);
    EXPECT_EQ(presses.actions.size(), 1u) << "the hand is gone again";
}

TEST_F(RaceControlsTest, TheRaceViewsHintIsShownOnTheLaneButtonOfItsAction) {
    TutorialDone(false);
    Engine::GameObject* controls = Make("Controls");
    ASSERT_NE(controls, nullptr);
    // The race view's hints come through the shared event.
    int hinted = 0;
    // Nothing is subscribed to the control block in this test, so the count shows that the hint's
    // callback does not depend on a listener.
    UIButtonView::DoShowTutorial.Invoke([&] { ++hinted; }, ButtonAction::Down);
    UIButtonView& down = Button(*controls, "Down");
    EXPECT_TRUE(HandShown(down));
    EXPECT_FALSE(HandShown(Button(*controls, "Up")));
    Tap(down);
    EXPECT_EQ(hinted, 1);
}

// With the preference at 1 no hint is needed and both hands stay hidden. Down, Up, Up must arrive
// as three entries: repeated presses are not merged.
TEST_F(RaceControlsTest, AfterTheTutorialEveryPressReachesTheRaceViewWithItsAction) {
    TutorialDone(true);
    Engine::GameObject* controls = Make("Controls");
    ASSERT_NE(controls, nullptr);
    Presses presses;
    controls->GetComponent<UI::ControlButton>()->Subscribe(&presses);
    Tap(Button(*controls, "Down"));
    Tap(Button(*controls, "Up"));
    Tap(Button(*controls, "Up"));
    EXPECT_EQ(presses.actions, (std::vector<ButtonAction>{ButtonAction::Down, ButtonAction::Up, ButtonAction::Up}));
}

TEST_F(RaceControlsTest, AMediatedButtonOnlySendsTheLaneSignalAndALoneButtonOnlyAdvancesTheHint) {
    TutorialDone(false);
    // The context view comes first because the controls are instantiated beneath it below. That
    // place in the hierarchy gives their buttons a mediator, while the same template made without
    // a parent reports to its ControlButton.
    auto& contextView = world().CreateObject("RunnerContextView").AddComponent<RunnerContextView>();
    ASSERT_NE(contextView.OwnContext(), nullptr);
    auto signal = contextView.OwnContext()->Injection().Get<Signals::UIButtonSignal>();
    ASSERT_NE(signal, nullptr);
    std::vector<ButtonAction> sent;
    // Listens on the signal object taken from this view's own injection binder, the one the
    // button's mediator is expected to dispatch.
    signal->AddListener([&](ButtonAction a) { sent.push_back(a); });
    Engine::GameObject* mediated = Make("Controls", &contextView.GetGameObject());
    ASSERT_NE(mediated, nullptr);
    Presses presses;
    mediated->GetComponent<UI::ControlButton>()->Subscribe(&presses);
    UIButtonView& up = Button(*mediated, "Up");
    ASSERT_NE(up.GetMediator(), nullptr);

    int hinted = 0;
    UIButtonView::DoShowTutorial.Invoke([&] { ++hinted; }, ButtonAction::Up);
    Tap(up);
    EXPECT_EQ(sent, (std::vector<ButtonAction>{ButtonAction::Up}));
    EXPECT_TRUE(presses.actions.empty()) << "the control block is not reached";
    EXPECT_EQ(hinted, 0) << "a mediated button does not advance the hint";
    EXPECT_TRUE(UIButtonView::isActiveTutorial);

    // Without mediator and control block a press only advances the waiting hint.
    Engine::GameObject* lone = Make("Lone");
    ASSERT_NE(lone, nullptr);
    auto* loneButton = lone->GetComponent<UIButtonView>();
    // The mediated Up button is still alive with its first hint waiting, and it hears this call
    // too. The count going from 0 to 1 therefore comes from the lone button's tap, which also
    // clears the shared flag.
    UIButtonView::DoShowTutorial.Invoke([&] { ++hinted; }, ButtonAction::Up);
    Tap(*loneButton);
    EXPECT_EQ(hinted, 1);
    EXPECT_FALSE(UIButtonView::isActiveTutorial);
}

// A race view as a component, to be destroyed before the controls it listens to.
class ListeningView final : public Engine::Component, public UI::IControlButtonListener, public UI::IPlatesPanelListener {
public:
    // The three callbacks add to one counter, since the test asks whether the view was called at
    // all and not by which route.
    void OnClick(ButtonAction) override { ++*heard; }
    void SelectPlate(RunnerPitType, Engine::Vec2) override { ++*heard; }
    void SelectWrongPlate(RunnerPitType) override { ++*heard; }
    // Points at a counter owned by the test, so the count can still be read after the component is
    // gone. It must be set before the first callback, which dereferences it unchecked.
    int* heard = nullptr;
};

TEST_F(RaceControlsTest, AListenerDestroyedBeforeTheControlsIsNotCalled) {
    TutorialDone(true);
    Engine::GameObject* controls = Make("Controls");
    Engine::GameObject* plates = Make("Plates");
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(plates, nullptr);
    int heard = 0;
    auto& view = world().CreateObject("RunnerView").AddComponent<ListeningView>();
    view.heard = &heard;
    controls->GetComponent<UI::ControlButton>()->Subscribe(&view);
    auto* panel = plates->GetComponent<UI::PlatesPanel>();
    panel->Subscribe(&view);
    Tap(Button(*controls, "Up"));
    EXPECT_EQ(heard, 1);

    world().Destroy(view.GetGameObject());
    // A frame passes before the next press, so that the destruction has been carried out by then.
    harness.Step();
    Tap(Button(*controls, "Up"));
    panel->Show(RunnerPitType::STAR);
    std::vector<UI::PlateButton*> buttons;
    plates->GetComponentsInChildren(buttons, true);
    // Pressing all three plates covers both callbacks: one shows the star and would send
    // SelectPlate, the other two would send SelectWrongPlate. The count must stay at the 1 from
    // before the view was destroyed.
    for (auto* b : buttons) b->GetGameObject().GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(heard, 1) << "nobody calls the destroyed view";
}

TEST_F(RaceControlsTest, ADestroyedButtonNoLongerHearsHints) {
    Engine::GameObject* lone = Make("Lone");
    ASSERT_NE(lone, nullptr);
    // Taken after the button was made, so it includes that button's subscription. Exactly one must
    // be gone after the destruction.
    const std::size_t before = UIButtonView::DoShowTutorial.Count();
    world().Destroy(*lone);
    harness.Step();
    EXPECT_EQ(UIButtonView::DoShowTutorial.Count(), before - 1);
    // With no button to answer, the flag stays false. It is a button showing its hand that sets
    // the flag, not the event itself.
    UIButtonView::DoShowTutorial.Invoke([] {}, ButtonAction::Up);
    EXPECT_FALSE(UIButtonView::isActiveTutorial) << "no button left to show it";
}

// DirectionOf is static and needs no world, so this is a plain TEST without the fixture.
TEST(SwipeDirection, OnlyNearlyUprightOrLevelSwipesCount) {
    using D = UISwipeDetector::SwipeDirection;
    // The cases pin the limit on the smaller component: 0.49 sideways still counts as Up, 0.5 does
    // not, which is 30 degrees off upright. At 0.707 each, a diagonal fits neither axis. A zero
    // swipe has both parts below the limit and must still give no direction.
    struct Case {
        Engine::Vec2 swipe;
        std::optional<D> direction;
    } const cases[] = {
        {{0.0f, 1.0f}, D::Up},     {{0.49f, 0.8717f}, D::Up},     {{0.5f, 0.866f}, std::nullopt},
        {{-0.49f, -0.87f}, D::Down}, {{0.707f, 0.707f}, std::nullopt}, {{-0.707f, -0.707f}, std::nullopt},
        {{-1.0f, 0.0f}, D::Left},  {{1.0f, 0.3f}, D::Right},      {{0.0f, 0.0f}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.swipe.x << "," << c.swipe.y);
        EXPECT_EQ(UISwipeDetector::DirectionOf(c.swipe), c.direction);
    }
}

TEST_F(RaceControlsTest, AVerticalSwipePressesTheFirstLaneButtonOfItsDirection) {
    TutorialDone(true);
    Engine::GameObject* controls = Make("Controls");
    ASSERT_NE(controls, nullptr);
    Presses presses;
    controls->GetComponent<UI::ControlButton>()->Subscribe(&presses);
    // Made after the controls, so the lane buttons already exist when the detector looks for them.
    world().CreateObject("Swipes").AddComponent<UISwipeDetector>();
    Engine::Input& input = world().GetInput();
    // Begin, move and end each get a frame of their own, so the detector can see every phase. The
    // extra step leaves a frame without a touch before finger 0 is used again.
    auto swipe = [&](Engine::Vec2 from, Engine::Vec2 to) {
        input.BeginTouch(0, from);
        harness.Step();
        input.MoveTouch(0, to);
        harness.Step();
        input.EndTouch(0);
        harness.Step();
        harness.Step();
    };
    // The move is (20, 300), about (0.07, 1.00) as a unit vector, so the slight drift sideways
    // stays well inside the upright range. Screen y grows upwards.
    swipe({500, 100}, {520, 400});  // up
    swipe({500, 400}, {500, 100});  // down
    swipe({100, 300}, {600, 300});  // right: no lane button
    swipe({100, 100}, {400, 400});  // diagonal
    swipe({300, 300}, {300, 300});  // a tap
    // Five gestures give two presses: the level one, the diagonal and the one without movement
    // must leave no trace.
    EXPECT_EQ(presses.actions, (std::vector<ButtonAction>{ButtonAction::Up, ButtonAction::Down}));
}

TEST_F(RaceControlsTest, ThePanelShowsThePitsFigureAndDifferentDecoysOnItsThreeButtons) {
    Engine::GameObject* object = Make("Plates");
    ASSERT_NE(object, nullptr);
    auto* panel = object->GetComponent<UI::PlatesPanel>();
    ASSERT_NE(panel, nullptr);
    // The template does not mark the object inactive, so the panel must have hidden itself while
    // it was being made.
    EXPECT_FALSE(object->ActiveSelf()) << "hidden until a pit is met";
    EXPECT_EQ(panel->PlateCount(), 3);
    // A fixed seed makes the shuffles repeatable. The check that the right figure visits all three
    // buttons depends on this sequence, so a change in how the panel draws its numbers can affect
    // it.
    panel->SetRandomSource(std::make_shared<QuenbyKids::Molari::Core::Services::SeededRandomSource>(7u));
    std::vector<UI::PlateButton*> buttons;
    // The second argument includes inactive objects. It is needed here because the panel is still
    // hidden.
    object->GetComponentsInChildren(buttons, true);
    ASSERT_EQ(buttons.size(), 3u);
    std::set<int> correctAt;
    for (int round = 0; round < 40; ++round) {
        // Forty rounds walk through the values 1 to 8 five times: round 0 gives 1, round 7 gives
        // 8, round 8 gives 1 again.
        const auto type = static_cast<RunnerPitType>(1 + round % 8);
        panel->Show(type);
        EXPECT_TRUE(object->ActiveSelf());
        std::set<RunnerPitType> shown;
        for (int i = 0; i < 3; ++i) {
            const RunnerPitType t = buttons[static_cast<std::size_t>(i)]->PitType();
            EXPECT_NE(t, RunnerPitType::NONE);
            EXPECT_NE(t, RunnerPitType::LAST);
            shown.insert(t);
            if (t == type) correctAt.insert(i);
        }
        // A set drops duplicates, so three entries from three buttons mean that no figure appears
        // twice. With the next check, that leaves one right plate and two decoys.
        EXPECT_EQ(shown.size(), 3u) << "all different";
        EXPECT_EQ(shown.count(type), 1u) << "one is the pit's";
    }
    EXPECT_EQ(correctAt.size(), 3u) << "the right figure lands on any button";

    // A plate shows the sprite of the last entry of its figure.
    panel->Show(RunnerPitType::STAR);
    for (auto* b : buttons)
        if (b->PitType() == RunnerPitType::STAR) {
            const auto* sprite = b->GetGameObject().GetComponent<Engine::Image>()->GetSprite().get();
            auto plate8 = content->Load<Engine::Sprite>("Plate8");
            // Compares addresses, so it relies on the content loader handing out the same sprite
            // object for the same name.
            EXPECT_EQ(sprite, plate8.get());
        }
}

TEST_F(RaceControlsTest, AWrongPlateShakesAndKeepsThePanelTheRightOneHidesItAndSendsThePlate) {
    Engine::GameObject* object = Make("Plates");
    ASSERT_NE(object, nullptr);
    auto* panel = object->GetComponent<UI::PlatesPanel>();
    Choices choices;
    panel->Subscribe(&choices);
    panel->Show(RunnerPitType::CIRCLE);
    std::vector<UI::PlateButton*> buttons;
    object->GetComponentsInChildren(buttons, true);
    UI::PlateButton* right = nullptr;
    UI::PlateButton* wrong = nullptr;
    // The conditional picks the variable to assign, not a value. Two buttons are decoys, so the
    // later one ends up in wrong.
    for (auto* b : buttons) (b->PitType() == RunnerPitType::CIRCLE ? right : wrong) = b;
    ASSERT_NE(right, nullptr);
    ASSERT_NE(wrong, nullptr);
    auto* animator = wrong->GetGameObject().GetComponent<Engine::Animator>();
    harness.Step();
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        wrong->GetGameObject().GetComponent<Engine::Button>()->Press();
        EXPECT_EQ(choices.wrong.size(), static_cast<std::size_t>(press));
        EXPECT_EQ(choices.wrong.back(), wrong->PitType());
        EXPECT_TRUE(object->ActiveSelf()) << "the panel stays";
        // One frame lets the Animator act on the trigger that the press set.
        harness.Step();
        EXPECT_TRUE(animator->IsInState("Wrong")) << "the button shakes each time";
        // At 60 frames a second this is half a second, longer than the 0.4 s shake. The button is
        // back in Idle, so the second press has to start a new shake to pass.
        harness.Step(30);
    }
    EXPECT_TRUE(choices.right.empty());
    right->GetGameObject().GetComponent<Engine::Button>()->Press();
    // Checked without a step in between: the panel hides within the press itself.
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(choices.right, (std::vector<RunnerPitType>{RunnerPitType::CIRCLE}));
    const Engine::Vec3 at = right->GetTransform().Position();
    EXPECT_FLOAT_EQ(choices.from.x, at.x) << "the plate starts at the pressed button";
    EXPECT_FLOAT_EQ(choices.from.y, at.y);
}

TEST_F(RaceControlsTest, TheStartPanelRunsItsCallbackAtTheAnimationsEndAndGoesHalfASecondOfRealTimeLater) {
    Engine::GameObject* object = Make("Start");
    ASSERT_NE(object, nullptr);
    int launched = 0;
    object->SetActive(true);
    auto* panel = object->GetComponent<QuenbyKids::Molari::UI::Views::StartRacePanelView>();
    ASSERT_NE(panel, nullptr);
    panel->ShowWithCallback([&] { ++launched; });
    EXPECT_TRUE(object->ActiveSelf());
    auto& events = Engine::AnimationEvents::On(*object);
    events.Invoke("SetCounterText2");
    EXPECT_EQ(object->Find("Counter")->GetComponent<Engine::Text>()->GetText(), "2");
    EXPECT_EQ(launched, 0);
    // At scale 0 game time stands still, so a delay measured in it would never run out and the
    // panel would stay.
    world().SetTimeScale(0.0f);  // the race is paused meanwhile: the panel still goes
    events.Invoke("OnAnimationEnds");
    EXPECT_EQ(launched, 1);
    // Twenty frames are about 0.33 s, short of the half second. The fifteen after them bring it to
    // about 0.58 s, past it.
    harness.Step(20);
    EXPECT_TRUE(object->ActiveSelf());
    harness.Step(15);
    EXPECT_FALSE(object->ActiveSelf());
    // Hiding the panel must not run the callback a second time.
    EXPECT_EQ(launched, 1);
    world().SetTimeScale(1.0f);
}

}  // namespace

namespace {

// The shipped control screens, as the race scene includes them.
class ShippedRaceControlsTest : public BundlesFixture {
protected:
    ShippedRaceControlsTest() : BundlesFixture(true) {
        RegisterRunnerComponents(components);
        auto& scenes = world().Scenes();
        scenes.SetActiveScene(scenes.CreateScene("runner"));
        UIButtonView::isActiveTutorial = false;
    }
    ~ShippedRaceControlsTest() override { UIButtonView::isActiveTutorial = false; }
    Engine::GameObject* Make(const char* path) {
        auto look = content->Load<Engine::ObjectTemplate>(path);
        return look ? content->Instantiate(*look) : nullptr;
    }
};

TEST_F(ShippedRaceControlsTest, TheLaneButtonsHintAndPressThroughTheControlBlock) {
    Engine::GameObject* canvas = Make("Screens/Runner/ControlsCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->GetComponent<UISwipeDetector>(), nullptr);
    Engine::GameObject* block = canvas->Find("ControlButton");
    ASSERT_NE(block, nullptr);
    auto* control = block->GetComponent<UI::ControlButton>();
    ASSERT_NE(control, nullptr);
    Presses presses;
    control->Subscribe(&presses);
    world().Prefs().SetInt(UIButtonView::TUTORIAL_PREF, 0);
    int hints = 0;
    // The first entry spells out std::pair, which fixes the list's element type. The second can
    // then be plain braces.
    for (auto [name, action] : {std::pair{"LaneUp", ButtonAction::Up}, {"LaneDown", ButtonAction::Down}}) {
        SCOPED_TRACE(name);
        Engine::GameObject* lane = block->Find(name);
        ASSERT_NE(lane, nullptr);
        auto* button = lane->GetComponent<UIButtonView>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetButtonAction(), action);
        EXPECT_EQ(button->GetMediator(), nullptr) << "outside the race context";
        // The preference is 0, so without this hint the press below would be ignored. The callback
        // count and the recorded action together show that each button answered its own hint.
        UIButtonView::DoShowTutorial.Invoke([&] { ++hints; }, action);
        EXPECT_TRUE(lane->Find("Hand")->ActiveSelf());
        lane->GetComponent<Engine::Button>()->Press();
        EXPECT_FALSE(lane->Find("Hand")->ActiveSelf());
    }
    EXPECT_EQ(hints, 2);
    EXPECT_EQ(presses.actions, (std::vector<ButtonAction>{ButtonAction::Up, ButtonAction::Down}));

    // The canvas's swipe detector found both lane buttons when it was made.
    world().Prefs().SetInt(UIButtonView::TUTORIAL_PREF, 1);
    Engine::Input& input = world().GetInput();
    input.BeginTouch(0, {600, 200});
    harness.Step();
    // Straight down by 150 with no sideways part, so the swipe reads as Down.
    input.MoveTouch(0, {600, 50});
    harness.Step();
    input.EndTouch(0);
    harness.Step(2);
    EXPECT_EQ(presses.actions.back(), ButtonAction::Down);
    // Two presses from the loop and one from the swipe.
    EXPECT_EQ(presses.actions.size(), 3u);
}

TEST_F(ShippedRaceControlsTest, ThePlatesPanelOffersEveryFigureAndTheStartPanelCountsDownThreeSeconds) {
    Engine::GameObject* plates = Make("Screens/Runner/PlatesPanel");
    ASSERT_NE(plates, nullptr);
    auto* panel = plates->GetComponent<UI::PlatesPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->PlateCount(), 3);
    EXPECT_FALSE(plates->ActiveSelf());
    std::vector<UI::PlateButton*> buttons;
    plates->GetComponentsInChildren(buttons, true);
    // Runs from 1 to one short of LAST, so each figure takes its turn as the pit's. All three
    // buttons are checked, decoys included, because a figure without a sprite would leave an empty
    // plate.
    for (int t = 1; t < static_cast<int>(RunnerPitType::LAST); ++t) {
        panel->Show(static_cast<RunnerPitType>(t));
        for (auto* b : buttons) EXPECT_NE(b->GetGameObject().GetComponent<Engine::Image>()->GetSprite(), nullptr) << t;
    }

    Engine::GameObject* start = Make("Screens/Runner/StartRacePanel");
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->ActiveSelf());
    auto* view = start->GetComponent<QuenbyKids::Molari::UI::Views::StartRacePanelView>();
    ASSERT_NE(view, nullptr);
    int launched = 0;
    // The panel is still inactive here, so this call has to activate it as well as start the
    // countdown. No event is invoked by hand: the shipped animation must fire them.
    view->ShowWithCallback([&] { ++launched; });
    auto* text = start->Find("Counter/Text")->GetComponent<Engine::Text>();
    harness.Step(150);  // 2.5 s
    EXPECT_EQ(text->GetText(), "1");
    EXPECT_EQ(launched, 0);
    harness.Step(36);  // 3.1 s
    EXPECT_EQ(launched, 1);
    // The total is now 222 frames, or 3.7 s. With the countdown ending at about 3 s, the panel
    // should be gone by about 3.5 s.
    harness.Step(36);
    EXPECT_FALSE(start->ActiveSelf()) << "gone half a second after the end";
}

}  // namespace
