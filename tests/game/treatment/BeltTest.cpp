// The conveyor belt on the headless harness, built from its shipped templates: item times and
// the distractor-distractor-needful rhythm, the speed, picks and flights, the first-run
// tutorial and leaving the belt while it waits.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/inject/Context.h"
#include "engine/inject/InjectionBinder.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/state/IRandomSource.h"
#include "game/treatment/TreatmentComponents.h"
#include "game/treatment/conveyor/CheckerItemView.h"
#include "game/treatment/conveyor/LineItem.h"
#include "game/treatment/conveyor/LineView.h"
#include "tests/framework/bundles/BundlesFixture.h"

namespace {

using QuenbyKids::Molari::UI::Views::CheckerItemView;
using QuenbyKids::Molari::UI::Views::LineItem;
using QuenbyKids::Molari::UI::Views::LineView;
using SpritePtr = LineView::SpritePtr;

// Plays back the given numbers, then 0.
class ScriptedRandom final : public QuenbyKids::Molari::Core::Services::IRandomSource {
public:
    float Value() override {
        if (values.empty()) return 0.0f;
        const float v = values.front();
        values.pop_front();
        return v;
    }
    // Taken from the front, so the order in which the belt draws matters. A test that leaves this
    // empty gets 0 for every draw.
    std::deque<float> values;
};

// Each call gives a new pointer, and the tests tell pictures apart by that pointer alone.
SpritePtr MakeSprite() { return std::make_shared<Engine::Sprite>(); }

// Builds one belt per test from its template, with scripted random numbers, and counts the events
// it raises. The tests call Start, let frames pass and click items directly.
class BeltTest : public BundlesFixture {
protected:
    BeltTest() : BundlesFixture(true) {
        QuenbyKids::Molari::UI::RegisterTreatmentComponents(components);
        // The lock is static and outlives a belt, so a tutorial test could leave it set for the
        // next test; it is cleared here and again in the destructor.
        LineItem::isLockClick = false;
        root.Injection()
            .Bind<QuenbyKids::Molari::Core::Services::IRandomSource>()
            .ToValue(std::static_pointer_cast<QuenbyKids::Molari::Core::Services::IRandomSource>(random));
        root.Start();
        auto belt = content->Load<Engine::ObjectTemplate>("Conveyor/LineView");
        // A constructor cannot use the ASSERT macros, so a failed load leaves view null and each
        // test begins by asserting that it is not.
        EXPECT_NE(belt, nullptr);
        object = belt ? content->Instantiate(*belt) : nullptr;
        view = object ? object->GetComponent<LineView>() : nullptr;
        harness.Step();  // the view registers and starts
        if (view != nullptr) {
            view->OnAllItemsCollected.AddListener([this] { ++allCollected; });
            view->OnWrongItemClick.AddListener([this] { ++wrong; });
            view->OnRightItemClick.AddListener([this](LineItem*) { ++right; });
        }
        for (int i = 0; i < 3; ++i) distractors.push_back(MakeSprite());
    }
    ~BeltTest() override {
        // The shipped templates read and run without a logged error.
        for (const auto& line : harness.Logs().Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
        // The belt goes before the injection context it was built under is stopped.
        if (object != nullptr) world().DestroyImmediate(*object);
        root.Stop();
        LineItem::isLockClick = false;
    }
    // Marks the tutorial as seen, so that taps work from the start and the belt does not stop at
    // the first needful item.
    void TutorialDone() { world().Prefs().SetInt(LineView::TUTORIAL_KEY, 1); }
    // The position of a picture in needful is its slot number and the Index of the item that
    // carries it; distractors have index -1. Calling this again on the same view begins a new run.
    void Start(std::vector<SpritePtr> needful) {
        view->Init(distractors, std::move(needful));
        view->StartGeneration();
    }
    // Steps one frame at a time, noting each new item's index and the time it came.
    struct Arrival {
        float time;
        int index;
    };
    // Notes before each step, so an item already on the belt gets the current time, and once more
    // after the last step. The frame count is rounded: 4.1 s is 246 frames. Only this method
    // advances elapsed; time spent in harness.StepSeconds is not counted in it.
    void Watch(float seconds, std::vector<Arrival>& out) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int f = 0; f < frames; ++f) {
            Note(out);
            harness.Step();
            elapsed += 1.0f / 60.0f;
        }
        Note(out);
    }
    void Note(std::vector<Arrival>& out) {
        for (LineItem* item : view->Items())
            if (seen.insert(item).second) out.push_back({elapsed, item->Index()});
    }
    // Items are listed in order of arrival, so the last is the latest; null when the belt is
    // empty.
    LineItem* Newest() {
        auto items = view->Items();
        return items.empty() ? nullptr : items.back();
    }
    static void Click(LineItem* item) { item->OnPointerClick(Engine::PointerEventData{}); }

    Engine::Inject::Context root;
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    Engine::GameObject* object = nullptr;
    LineView* view = nullptr;
    std::vector<SpritePtr> distractors;
    std::set<LineItem*> seen;
    // Sum of watched frames in real time, whatever the world's time scale is.
    float elapsed = 0.0f;
    int allCollected = 0, wrong = 0, right = 0;
};

TEST_F(BeltTest, ItemsComeEveryIntervalAsTwoDistractorsThenANeedfulOne) {
    ASSERT_NE(view, nullptr);
    TutorialDone();
    Start({MakeSprite(), MakeSprite()});
    std::vector<Arrival> arrivals;
    // Items are due at 0, 2, 4, 6, 8 and 10 s, which makes six in 10.5 s; those at 4 and 10 s are
    // the needful ones. Times may be off by one and a half frames.
    Watch(10.5f, arrivals);
    ASSERT_EQ(arrivals.size(), 6u);
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        EXPECT_NEAR(arrivals[i].time, 2.0f * static_cast<float>(i), 1.5f / 60.0f) << i;
        EXPECT_EQ(arrivals[i].index >= 0, i % 3 == 2) << i;
    }
}

TEST_F(BeltTest, TheNeedfulPictureIsTheUncollectedOneWithTheLowestKey) {
    ASSERT_NE(view, nullptr);
    TutorialDone();
    const std::vector<SpritePtr> needful{MakeSprite(), MakeSprite(), MakeSprite()};
    // Start already puts the first distractor on the belt and draws for it while the queue is
    // empty, so the numbers set below begin with the second item.
    Start(needful);
    // The second distractor's draw, then one key per slot: the middle slot has the lowest.
    random->values = {0.0f, 0.7f, 0.2f, 0.9f};
    std::vector<Arrival> arrivals;
    Watch(4.1f, arrivals);
    LineItem* item = Newest();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->Index(), 1);
    EXPECT_EQ(item->ItemImage()->GetSprite(), needful[1]);
    for (CheckerItemView* slot : view->CheckerItems()) {
        EXPECT_EQ(slot->Image()->GetColor(), CheckerItemView::UNCHECKED_COLOR);
        EXPECT_FALSE(slot->IsChecked());
    }
}

TEST_F(BeltTest, SpeedIsASixthOfTheScreenHeightAndItemsCrossAtIt) {
    ASSERT_NE(view, nullptr);
    TutorialDone();
    struct Case {
        int height;
        float speed;
    };
    // A height of 721 shows that the division keeps its fraction: 721 / 6 is about 120.17, where
    // whole numbers would give 120.
    for (const Case& c : {Case{1080, 180.0f}, Case{720, 120.0f}, Case{721, 36050.0f / 300.0f}}) {
        world().GetScreen().SetSize(1280, c.height);
        Start({});
        EXPECT_FLOAT_EQ(view->Speed(), c.speed) << c.height;
    }
    world().GetScreen().SetSize(1280, 720);
    Start({});
    LineItem* item = Newest();
    ASSERT_NE(item, nullptr);
    const Engine::Vec3 start = item->RectTransform().Position();
    harness.StepSeconds(1.0f);
    const Engine::Vec3 atOne = item->RectTransform().Position();
    harness.StepSeconds(1.0f);
    const Engine::Vec3 atTwo = item->RectTransform().Position();
    // At 720 high an item moves 120 units a second, or 2 a frame, so the tolerance of 3 allows for
    // one and a half frames.
    EXPECT_NEAR((atOne - start).Length(), 120.0f, 3.0f);
    EXPECT_NEAR((atTwo - atOne).Length(), 120.0f, 3.0f);
}

TEST_F(BeltTest, ARightPickFliesToItsSlotAndTheLastFlightCompletesTheBelt) {
    ASSERT_NE(view, nullptr);
    TutorialDone();
    Start({MakeSprite(), MakeSprite()});
    std::vector<Arrival> arrivals;
    Watch(4.1f, arrivals);
    LineItem* first = Newest();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->Index(), 0);
    Click(first);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(view->Items().size(), 2u);  // the picked item left the belt
    // A flight takes about 2 s: the slot is still unchecked after 1.9 s and checked after 2.1 s.
    harness.StepSeconds(1.9f);
    EXPECT_FALSE(view->CheckerItems()[0]->IsChecked());
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(view->CheckerItems()[0]->IsChecked());
    EXPECT_EQ(view->CheckerItems()[0]->Image()->GetColor(), CheckerItemView::STANDARD_COLOR);
    EXPECT_EQ(allCollected, 0);

    Watch(4.0f, arrivals);  // the needful item of 10 s
    LineItem* second = Newest();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->Index(), 1);
    Click(second);
    harness.StepSeconds(1.9f);
    // Both items are picked by now, but the belt counts as complete only when the second flight
    // lands.
    EXPECT_EQ(allCollected, 0);
    harness.StepSeconds(0.2f);
    EXPECT_EQ(allCollected, 1);

    // Only distractors after that, and a tap on one is wrong.
    std::vector<Arrival> later;
    // This runs from about 12.3 to 18.8 s and so covers 16 s, where the rhythm would bring the
    // next needful item; with all slots collected a distractor comes instead.
    Watch(6.5f, later);
    ASSERT_FALSE(later.empty());
    for (const Arrival& a : later) EXPECT_EQ(a.index, -1);
    Click(Newest());
    EXPECT_EQ(wrong, 1);
    EXPECT_EQ(allCollected, 1);
}

TEST_F(BeltTest, TwoToolsWithOnePictureCanBothBeCollected) {
    ASSERT_NE(view, nullptr);
    TutorialDone();
    const SpritePtr shared = MakeSprite();
    // Both slots share one pointer, so a pick has to be matched by slot index. Matched by picture,
    // the second pick would look like one already collected.
    Start({shared, shared});
    std::vector<Arrival> arrivals;
    Watch(4.1f, arrivals);
    Click(Newest());
    Watch(6.0f, arrivals);
    LineItem* second = Newest();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Index(), 1);
    Click(second);
    harness.StepSeconds(2.1f);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(allCollected, 1);
}

TEST_F(BeltTest, WrongPicksShakeTheItemAndLeaveItOnTheBelt) {
    ASSERT_NE(view, nullptr);
    TutorialDone();
    struct Case {
        const char* name;
        int index;  // forced on the item, or the drawn one when kDrawn
        bool collectFirst;
    };
    // Marks the case that gets slot 0 again after it was collected; no real index has this value.
    constexpr int kDrawn = -100;
    for (const Case& c : {Case{"distractor", -1, false}, Case{"past the slots", 2, false}, Case{"already collected", kDrawn, true}}) {
        Start({MakeSprite(), MakeSprite()});
        // The listeners keep counting across runs, and seen and elapsed belong to the fixture, so
        // every case has to clear them itself.
        wrong = right = 0;
        seen.clear();
        elapsed = 0.0f;
        std::vector<Arrival> arrivals;
        if (c.collectFirst) {
            Watch(4.1f, arrivals);
            Click(Newest());  // slot 0
            harness.StepSeconds(2.1f);
            // Collecting slot 0 raised the count to 1; it is cleared so that the check below sees
            // only the wrong pick.
            right = 0;
            Watch(4.0f, arrivals);  // the needful item of 10 s is slot 1; make it a second copy of slot 0
        }
        LineItem* item = Newest();
        ASSERT_NE(item, nullptr) << c.name;
        // Init gives the item a new index but keeps its picture: -1 is a distractor, 2 lies past
        // slots 0 and 1, and 0 is the slot already filled in the last case.
        item->Init(item->ItemImage()->GetSprite(), c.index == kDrawn ? 0 : c.index);
        const std::size_t onBelt = view->Items().size();
        Click(item);
        EXPECT_EQ(wrong, 1) << c.name;
        EXPECT_EQ(right, 0) << c.name;
        EXPECT_EQ(view->Items().size(), onBelt) << c.name;
        // The animator needs a frame to enter the state that the click asked for.
        harness.Step();
        auto* animator = item->GetGameObject().GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr) << c.name;
        EXPECT_TRUE(animator->IsInState("Wrong")) << c.name;
    }
}

TEST_F(BeltTest, TheFirstBeltLocksTapsThenStopsAndPointsAtTheFirstNeedfulItem) {
    ASSERT_NE(view, nullptr);
    Start({MakeSprite()});
    std::vector<Arrival> arrivals;
    Watch(0.1f, arrivals);
    Click(Newest());
    EXPECT_EQ(wrong, 0);  // locked, not wrong
    Watch(4.0f, arrivals);
    LineItem* needful = Newest();
    ASSERT_NE(needful, nullptr);
    ASSERT_EQ(needful->Index(), 0);
    // Even the right item is locked until the hand shows, so this tap counts as neither right nor
    // wrong.
    Click(needful);
    EXPECT_EQ(right, 0);
    // The needful item came at 4 s, so the hand is due at 8 s. This step ends at 7.9 s and the
    // next one at 8.2 s.
    harness.StepSeconds(3.8f);
    EXPECT_TRUE(view->IsLineActive());
    EXPECT_FALSE(needful->IsTutorialShown());
    harness.StepSeconds(0.3f);  // 4 s after the needful item came
    EXPECT_FALSE(view->IsLineActive());
    EXPECT_TRUE(needful->IsTutorialShown());
    EXPECT_FALSE(LineItem::isLockClick);

    // Everything stands still: the item, the bottom strip, and no new items.
    const Engine::Vec3 held = needful->RectTransform().Position();
    Engine::GameObject* bottom = object->Find("Belt/Bottom");
    ASSERT_NE(bottom, nullptr);
    const float bottomX = bottom->GetTransform().LocalPosition().x;
    const std::size_t count = view->Items().size();
    // Five seconds would bring at least two more items if the belt were still running.
    harness.StepSeconds(5.0f);
    EXPECT_EQ(needful->RectTransform().Position(), held);
    EXPECT_EQ(bottom->GetTransform().LocalPosition().x, bottomX);
    EXPECT_EQ(view->Items().size(), count);
    // The default of -1 shows that the key is not there yet: seeing the hand is not enough, the
    // item must be picked.
    EXPECT_EQ(world().Prefs().GetInt(LineView::TUTORIAL_KEY, -1), -1);

    Click(needful);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(world().Prefs().GetInt(LineView::TUTORIAL_KEY, -1), 1);
    EXPECT_TRUE(view->IsLineActive());
    EXPECT_FALSE(needful->IsTutorialShown());
    harness.StepSeconds(0.5f);
    EXPECT_NE(bottom->GetTransform().LocalPosition().x, bottomX);
    // Together with the half second above this is 2.5 s, enough for the 2 s flight to land.
    harness.StepSeconds(2.0f);
    EXPECT_EQ(allCollected, 1);
}

TEST_F(BeltTest, TheTutorialWaitsInRealTimeWhileTheBeltFollowsGameTime) {
    ASSERT_NE(view, nullptr);
    world().SetTimeScale(0.5f);
    Start({MakeSprite()});
    std::vector<Arrival> arrivals;
    // At half speed the items of 0, 2 and 4 s game time come at 0, 4 and 8 s real time.
    Watch(8.1f, arrivals);  // game time 4 s: the needful item
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_NEAR(arrivals[2].time, 8.0f, 1.5f / 60.0f);
    LineItem* needful = Newest();
    ASSERT_NE(needful, nullptr);
    ASSERT_EQ(needful->Index(), 0);
    // The hand is due 4 real seconds after the item, at 12 s: this step ends at 11.8 s and the
    // next at 12.1 s. Measured in game time the wait would last until 16 s.
    harness.StepSeconds(3.7f);
    EXPECT_FALSE(needful->IsTutorialShown());
    harness.StepSeconds(0.3f);
    EXPECT_TRUE(needful->IsTutorialShown());
}

TEST_F(BeltTest, LeavingBeforeTheHandShowsLeavesTheTutorialDueAndPausesNothingLater) {
    ASSERT_NE(view, nullptr);
    Engine::GameObject& other = world().CreateObject("Other");
    // An unrelated tween that shows whether tweens are paused: 1000 units in 20 s is 50 a second,
    // so 5 s of running adds 250, above the 200 checked for below.
    Engine::TweenSystem::For(world()).LocalMoveX(other, 1000.0f, 20.0f).SetEase(Engine::Ease::Linear);
    Start({MakeSprite()});
    std::vector<Arrival> arrivals;
    Watch(5.0f, arrivals);  // the needful item came at 4 s
    object->SetActive(false);
    EXPECT_TRUE(view->Items().empty());
    EXPECT_TRUE(view->CheckerItems().empty());
    EXPECT_FALSE(LineItem::isLockClick);
    const float before = other.GetTransform().LocalPosition().x;
    // Runs from 5 to 10 s, past the 8 s at which the hand would have shown, so a wait that
    // outlived the belt would pause the tween here.
    harness.StepSeconds(5.0f);
    EXPECT_GT(other.GetTransform().LocalPosition().x, before + 200.0f);
    EXPECT_EQ(world().Prefs().GetInt(LineView::TUTORIAL_KEY, -1), -1);

    // The next run shows the tutorial again.
    object->SetActive(true);
    Start({MakeSprite()});
    EXPECT_TRUE(LineItem::isLockClick);
}

TEST_F(BeltTest, NoWayOfLeavingTheTutorialLeavesTheGamesTweensPaused) {
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* name;
        float before;  // seconds after the start
        bool disable;  // else a new run on the same belt
    };
    // The hand shows at 8 s, so 5 s leaves during the wait for it and 8.5 s leaves while
    // everything is already stopped.
    for (const Case& c : {Case{"disabled before the hand", 5.0f, true}, Case{"a new run before the hand", 5.0f, false},
                          Case{"disabled while the hand shows", 8.5f, true}}) {
        // Each round needs the tutorial to be due again.
        world().Prefs().DeleteKey(LineView::TUTORIAL_KEY);
        Engine::GameObject& other = world().CreateObject("Other");
        Engine::TweenSystem::For(world()).LocalMoveX(other, 1000.0f, 20.0f).SetEase(Engine::Ease::Linear);
        Start({MakeSprite()});
        harness.StepSeconds(c.before);
        if (c.disable) {
            object->SetActive(false);
        } else {
            Start({MakeSprite()});
            // The window measured below covers 1 to 6 s of the new run, whose own hand is due only
            // at 8 s. The old run's hand would fall 2 s into it and hold the tween at about 100
            // units.
            harness.StepSeconds(1.0f);  // this run's first needful item is still to come
        }
        const float x = other.GetTransform().LocalPosition().x;
        harness.StepSeconds(5.0f);
        EXPECT_GT(other.GetTransform().LocalPosition().x, x + 200.0f) << c.name;
        EXPECT_EQ(world().Prefs().GetInt(LineView::TUTORIAL_KEY, -1), -1) << c.name;
        // A new run locks taps again for its own tutorial, so only the disabled cases can expect
        // the lock to be off.
        if (c.disable) {
            EXPECT_FALSE(LineItem::isLockClick) << c.name;
        }
        object->SetActive(true);
        world().DestroyImmediate(other);
    }
}

TEST_F(BeltTest, TheChecklistWaitsAboveAndSlidesInAndTheStripLoops) {
    ASSERT_NE(view, nullptr);
    Engine::Transform& panel = view->CheckerContainer()->GetTransform();
    EXPECT_FLOAT_EQ(panel.LocalPosition().y, LineView::PANEL_WAITING_Y);
    view->ShowPanel();
    harness.StepSeconds(0.55f);
    EXPECT_NEAR(panel.LocalPosition().y, LineView::PANEL_SHOWN_Y, 0.01f);

    Engine::GameObject* bottom = object->Find("Belt/Bottom");
    ASSERT_NE(bottom, nullptr);
    // The strip moves 103.9 units to the left in 3 s and then starts over. At 1.5 s it is halfway;
    // at 3.75 s it is a quarter into the second loop, where without the jump back it would be near
    // -130. It moves although no run was started.
    harness.StepSeconds(1.5f - 0.55f - 1.0f / 60.0f);  // 1.5 s after the first frame
    EXPECT_NEAR(bottom->GetTransform().LocalPosition().x, -103.9f / 2.0f, 2.0f);
    harness.StepSeconds(2.25f);  // a quarter into the second loop
    EXPECT_NEAR(bottom->GetTransform().LocalPosition().x, -103.9f / 4.0f, 2.0f);
}

TEST_F(BeltTest, QCompletesTheBelt) {
    ASSERT_NE(view, nullptr);
    TutorialDone();
    Start({MakeSprite()});
    // The key completes the belt without a pick or a flight, and the event has been raised by the
    // time PressKey returns.
    harness.PressKey(Engine::Key::Q);
    EXPECT_EQ(allCollected, 1);
}

}  // namespace
