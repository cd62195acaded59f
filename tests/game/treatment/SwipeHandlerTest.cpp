// Swiping: the touch detector's axis and length rules, and the swipe cure of a real tooth:
// which swipes count, how many a stage needs with an upgraded tool, the puller's whole road
// by touch (drag onto the tooth, lift, swipe, the new tooth put in by a finger swipe back),
// the retirement of a used-up tool and a cure stopped before its count.

#include <vector>

#include "engine/input/Input.h"
#include "game/state/InteractPlaceState.h"
#include "game/state/InteractionTypes.h"
#include "game/treatment/handlers/SwipeHandler.h"
#include "tests/game/treatment/CureFixture.h"

namespace {

using QuenbyKids::Molari::InteractPlaceState;
using QuenbyKids::Molari::InteractionTypes;
using QuenbyKids::Molari::Core::SwipeHandler;

// A stage cured by `swipes` swipes.
class Swipes final : public QuenbyKids::Molari::Core::Config::IInteractionConfig {
public:
    explicit Swipes(int swipes) : swipes_(swipes) {}
    // The count before the tool's bonus is taken off: with 3 here and a bonus of 1, two swipes
    // cure.
    std::int32_t Interactions() const override { return swipes_; }
    float Time() const override { return 0; }
    InteractionTypes InteractionType() const override { return InteractionTypes::SWIPE; }

private:
    int swipes_;
};

// The axis comes from the last frame before the end, while length and sign come from where the
// touch ends. For (0, 5) and then an end at (40, 5) the axis is vertical, the length is about 40
// and the upward part is 5, so the result is (0, 1). With no frame in between the axis stays
// vertical, so an end at (30, 0) has no part along it and gives (0, 0).
TEST(SwipeDetectorTest, ASwipeIsAUnitAxisOfTheAxisMeasuredBeforeTheEndAtLeastTenPixelsLong) {
    struct Case {
        const char* what;
        std::vector<Engine::Vec2> moves;  // touch positions on the frames after the begin at (0, 0)
        Engine::Vec2 end;
        Engine::Vec2 expected;
    };
    const Case cases[] = {
        {"9 px is no swipe", {{0, 9}}, {0, 9}, {0, 0}},
        {"10 px up", {{0, 10}}, {0, 10}, {0, 1}},
        {"10 px down", {{0, -10}}, {0, -10}, {0, -1}},
        {"left", {{-30, 2}}, {-30, 2}, {-1, 0}},
        {"a diagonal with the larger horizontal part", {{20, 15}}, {20, 15}, {1, 0}},
        {"equal parts are vertical", {{12, 12}}, {12, 12}, {0, 1}},
        {"the end's own frame is not measured: up, though it ended sideways", {{0, 5}}, {40, 5}, {0, 1}},
        {"begun and ended on the next frame: vertical", {}, {0, 30}, {0, 1}},
        {"begun and ended on the next frame, sideways: none", {}, {30, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new detector for each case, so that no axis measured in one case is carried into the
        // next.
        SwipeHandler detector;
        std::vector<Engine::Vec2> heard;
        std::vector<std::string> order;
        detector.OnSwipeStarted().AddListener([&](Engine::Vec2) { order.push_back("start"); });
        detector.OnSwipeEnded().AddListener([&](Engine::Vec2) { order.push_back("end"); });
        detector.OnSwiped().AddListener([&](Engine::Vec2 result) {
            order.push_back("swiped");
            heard.push_back(result);
        });
        Engine::Input input;
        // Each frame goes in the same order: change the touch, let the detector look, end the
        // frame. The detector has to be called before EndFrame to see a touch in the state it has
        // during that frame.
        input.BeginTouch(0, {0, 0});
        detector.Swipe(input);
        input.EndFrame();
        for (Engine::Vec2 at : c.moves) {
            input.MoveTouch(0, at);
            detector.Swipe(input);
            input.EndFrame();
        }
        // The last move and the lift fall in one frame, so the detector meets the final position
        // only as that of an ended touch.
        input.MoveTouch(0, c.end);
        input.EndTouch(0);
        detector.Swipe(input);
        // A result is announced once even when there was no swipe, as (0, 0), so a listener has to
        // tell a zero direction from a real one.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], c.expected);
        EXPECT_EQ(order, (std::vector<std::string>{"start", "end", "swiped"}));
        EXPECT_FALSE(detector.IsSwiping());
    }
}

TEST(SwipeDetectorTest, ACancelledTouchIsNoEndAndOnlyTheFirstTouchCounts) {
    SwipeHandler detector;
    int ends = 0;
    detector.OnSwipeEnded().AddListener([&](Engine::Vec2) { ++ends; });
    Engine::Input input;
    detector.Swipe(input);  // no touch: nothing
    input.BeginTouch(0, {0, 0});
    detector.Swipe(input);
    input.EndFrame();
    input.MoveTouch(0, {0, 50});
    // The touch has moved 50 px, enough for a swipe, so it is the cancelling that keeps the end
    // from being announced.
    input.EndTouch(0, true);
    detector.Swipe(input);
    input.EndFrame();
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(detector.IsSwiping()) << "open until the next touch begins";
}

// Joins the detector to a whole cure: a tooth with a swipe direction, a tool held on it and the
// handler between them. The tests call Route before the tool is put on the tooth, so that the
// handler is there when the tool arrives.
class SwipeHandlerTest : public CureFixture {
protected:
    static constexpr Engine::Vec2 kTooth{640, 360};

    // A stage of `swipes` swipes; with `replaced`, followed by a new tooth put in by a finger.
    std::shared_ptr<TestStage> Stage(int swipes, bool replaced = false) {
        auto stage = std::make_shared<TestStage>("broken_tooth");
        stage->interaction = std::make_shared<Swipes>(swipes);
        stage->resetable = false;
        if (replaced) {
            auto newTooth = std::make_shared<TestStage>("new_tooth");
            // The new tooth is a stage of its own, reached through `next` when the swipes of the
            // first are done; it has no interaction set here, as a finger swipe puts it in.
            newTooth->replaced = true;
            newTooth->maxAmount = 0;
            stage->next = newTooth;
        }
        return stage;
    }
    // Puts the tool's working point on the tooth, as a drag would.
    void Put(CureTool& tool, Engine::Vec2 at) {
        tool.RectTransform().SetPosition({at.x, at.y, 0});
        // Moving the transform alone tells the tool nothing; this call makes it look for a place
        // under it, after which it is held on the tooth.
        tool.CheckOnDragging();
    }
    bool AtSlot(CureTool& tool) {
        const Engine::Vec3 at = tool.RectTransform().Position();
        // Positions are floats, so each axis may be off by less than 0.001.
        return std::abs(at.x - kSlot.x) < 1e-3f && std::abs(at.y - kSlot.y) < 1e-3f;
    }
};

TEST_F(SwipeHandlerTest, OnlySwipesNearThePlaceInItsDirectionCountAndTheToolsBonusSavesSwipes) {
    struct Case {
        const char* what;
        int configured, bonus;
        Engine::Vec2 start;  // from the tooth's centre
        Engine::Vec2 move;
        int cureAfter;  // swipes until cured; 0: never within four
    };
    // The swipes needed are the configured number less the bonus, but at least 1: 3 - 1 = 2, and 3
    // - 5 = -2 becomes 1. The start may be off the centre in any direction: (-45, -60) is 75 px
    // away and counts, while 80 px straight down does not. The tooth's direction is (0, 1), so
    // swipes down or sideways leave it uncured.
    const Case cases[] = {
        {"3 less 1 is 2", 3, 1, {0, -20}, {0, 60}, 2},
        {"3 less 5 is still 1", 3, 5, {0, -20}, {0, 60}, 1},
        {"started 80 px away", 1, 0, {0, -80}, {0, 60}, 0},
        {"started 75 px away", 1, 0, {-45, -60}, {0, 60}, 1},
        {"the other way", 1, 0, {0, 20}, {0, -60}, 0},
        {"sideways", 1, 0, {-20, 0}, {60, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToothView& tooth = MakeTooth(kTooth, {0, 1}, Stage(c.configured));
        CureTool& tool = MakeTool();
        tool.SetBonus(c.bonus, 0);
        Route(tooth, *swipe, tool);
        Put(tool, kTooth);
        ASSERT_TRUE(tool.IsHeldOnReceiver());
        int swipes = 0;
        // A receiver that has become interactible is the sign of a cure here; the limit of four
        // ends the loop in the cases that do not cure.
        while (!tooth.Container()->IsInteractible() && swipes < 4) {
            SwipeFinger(kTooth + c.start, kTooth + c.start + c.move);
            Frame();  // the cure may see the count on the next frame
            ++swipes;
        }
        // Turns "not cured" into 0, so that four swipes in vain are not taken for a cure at the
        // fourth.
        EXPECT_EQ(tooth.Container()->IsInteractible() ? swipes : 0, c.cureAfter);
        if (c.cureAfter > 0) {
            // One end for the whole cure, however many swipes it took.
            ASSERT_EQ(tool.ends.size(), 1u);
            EXPECT_TRUE(tool.ends[0].forced && tool.ends[0].succeeded && tool.ends[0].dropped);
            EXPECT_FALSE(tool.IsHeldOnReceiver());
            EXPECT_TRUE(AtSlot(tool)) << "a tool with more to cure goes back to its slot";
            EXPECT_EQ(swipe->ListenerCount(), 0u);
        }
        // In the cases without a cure the interaction is still open, so it is stopped before the
        // tooth and the tool it works with are destroyed.
        swipe->StopInteraction();
        world().Destroy(tooth.GetGameObject());
        world().Destroy(tool.GetGameObject());
        Frame();
    }
}

TEST_F(SwipeHandlerTest, ThePullerIsDraggedOnByTouchAndTheNewToothGoesInWithAFingerSwipeBack) {
    ToothView& tooth = MakeTooth(kTooth, {0, 1}, Stage(2, true));
    CureTool& tool = MakeTool();
    Route(tooth, *swipe, tool);
    int exits = 0;
    tooth.OnToolExit().AddListener([&](IInteractionReciever*) { ++exits; });
    // A clock of the test's own, which stands at 0 until the last loop moves it; the listener
    // below stamps the end with it.
    float now = 0;
    float endedAt = -1;
    tooth.OnEndInteraction().AddListener([&] { endedAt = now; });
    Frame();

    // The finger takes the tool from its slot to the tooth and lifts.
    Input().BeginTouch(0, kSlot);
    Frame();
    for (int i = 1; i <= 10; ++i) {
        // Ten equal parts of the way, one to a frame, with the last exactly on the tooth, so the
        // tool is really carried there and not set down by Put.
        Input().MoveTouch(0, Engine::Vec2::Lerp(kSlot, kTooth, static_cast<float>(i) / 10.0f));
        Frame();
    }
    ASSERT_EQ(tool.LastPlace(), &tooth) << "the drag brought the tool onto the tooth";
    ASSERT_TRUE(tool.IsHeldOnReceiver());
    Input().EndTouch(0);
    Frame();
    EXPECT_EQ(exits, 0) << "lifting the finger keeps the tool on the tooth";
    EXPECT_TRUE(tool.IsHeldOnReceiver());

    // A touch on the held tool starts no drag.
    SwipeFinger(kTooth, kTooth + Engine::Vec2{-200, 0});
    EXPECT_FALSE(tool.IsDragged());
    EXPECT_FALSE(AtSlot(tool));

    // The sideways swipe before this did not count: one swipe up still leaves the tooth uncured,
    // and the second one pulls it.
    SwipeFinger(kTooth + Engine::Vec2{0, -30}, kTooth + Engine::Vec2{0, 40});
    EXPECT_FALSE(tooth.Container()->IsInteractible());
    SwipeFinger(kTooth + Engine::Vec2{0, -30}, kTooth + Engine::Vec2{0, 40});
    Frame();
    EXPECT_TRUE(AtSlot(tool)) << "pulled: the tool went back";
    EXPECT_EQ(tooth.State(), InteractPlaceState::REPLACING);
    auto* disease = dynamic_cast<QuenbyKids::Molari::UI::Views::DiseaseView*>(tooth.Container());
    ASSERT_NE(disease, nullptr);
    EXPECT_EQ(disease->Config()->Name(), "new_tooth");

    SwipeFinger(kTooth + Engine::Vec2{0, -30}, kTooth + Engine::Vec2{0, 40});
    EXPECT_EQ(tooth.State(), InteractPlaceState::REPLACING) << "the new tooth goes in the other way";
    // The pull stamped 0 here, and a value of 0 or more would keep the loop below from running at
    // all.
    endedAt = -1;  // the pull itself ended the first stage's interaction
    SwipeFinger(kTooth + Engine::Vec2{0, 30}, kTooth + Engine::Vec2{0, -40});
    float putIn = -1;
    for (int i = 0; i < 90 && endedAt < 0; ++i) {
        if (putIn < 0 && tooth.State() == InteractPlaceState::CLEAR) putIn = now;
        // The clock moves on before the frame runs, so an end heard during that frame gets the
        // time at which the frame ends. `putIn` is read before the step, which is one reason for
        // the margin of two frames below.
        now += kFrame;
        Frame();
    }
    // Still -1 if the tooth never became clear, in which case the time difference below would mean
    // nothing.
    ASSERT_GE(putIn, 0.0f);
    EXPECT_LE(putIn, kFrame) << "the new tooth goes in with the swipe";
    EXPECT_NEAR(endedAt - putIn, 0.5f, 2 * kFrame) << "the place ends its interaction 0.5 s after the new tooth";
    EXPECT_EQ(swipe->Detector().OnSwiped().ListenerCount(), 0u);
}

TEST_F(SwipeHandlerTest, AToolWithNothingMoreToCureIsRetiredAtOnce) {
    ToothView& tooth = MakeTooth(kTooth, {0, 1}, Stage(1));
    CureTool& tool = MakeTool();
    // Set before the cure ends, because that is when it decides between going back to the slot and
    // being switched off.
    tool.usable = false;
    Route(tooth, *swipe, tool);
    Put(tool, kTooth);
    SwipeFinger(kTooth + Engine::Vec2{0, -30}, kTooth + Engine::Vec2{0, 40});
    Frame();
    EXPECT_TRUE(tooth.Container()->IsInteractible());
    EXPECT_FALSE(tool.IsActive());
    EXPECT_FALSE(tool.GetGameObject().ActiveSelf());
}

TEST_F(SwipeHandlerTest, ACureStoppedBeforeItsCountLetsTheToolGoBackAndCountsNoMore) {
    ToothView& tooth = MakeTooth(kTooth, {0, 1}, Stage(2));
    CureTool& tool = MakeTool();
    Route(tooth, *swipe, tool);
    Put(tool, kTooth);
    SwipeFinger(kTooth + Engine::Vec2{0, -30}, kTooth + Engine::Vec2{0, 40});
    // One of the two swipes has been made. Stopping has to free the tool at once, as no frame is
    // run before the checks.
    swipe->StopInteraction();  // as when another tool is taken
    EXPECT_FALSE(tool.IsHeldOnReceiver());
    EXPECT_TRUE(AtSlot(tool));
    EXPECT_EQ(swipe->ListenerCount(), 0u);
    // Two more swipes would be enough for this stage even if counting began again from 0, so the
    // tooth staying uncured shows that neither the old count nor a new one is running.
    SwipeFinger(kTooth + Engine::Vec2{0, -30}, kTooth + Engine::Vec2{0, 40});
    SwipeFinger(kTooth + Engine::Vec2{0, -30}, kTooth + Engine::Vec2{0, 40});
    EXPECT_FALSE(tooth.Container()->IsInteractible());
}

}  // namespace
