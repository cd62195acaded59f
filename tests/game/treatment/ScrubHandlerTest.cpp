// Scrubbing: the pointer detector, and the scrub cure of a real tooth with a tool put on it:
// how long a cure lasts with steady, still and paused scrubbing (and with an upgraded tool),
// the tool's sound spacing, and the tool moving off the tooth.

#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "game/state/InteractionTypes.h"
#include "game/treatment/handlers/ScrubHandler.h"
#include "tests/game/treatment/CureFixture.h"

namespace {

using QuenbyKids::Molari::InteractionTypes;
using QuenbyKids::Molari::Core::ScrubHandler;

// The detector tests feed a hand-made Input to a ScrubHandler and count the events it raises. The
// fixture tests go the whole way: pointer movement reaches the detector, the scrub interaction
// handler turns it into time taken off the tooth's container, and the tool shows this through its
// bar, progress and sounds. Two things have to come together for a cure, the moving pointer and a
// tool whose place is the tooth, and most tests steer them separately. The last test joins them by
// dragging the tool with a finger.
struct Heard {
    int starts = 0, moves = 0, ends = 0;
};

TEST(ScrubDetectorTest, AMoveCountsAboveAQuarterPixelAndAPressAndReleaseInOneFrameMoveNothing) {
    struct Case {
        const char* what;
        float move;         // pixels moved on the frame after the press (0: none)
        bool releaseFirst;  // press and release in the same frame
        Heard expected;
    };
    const Case cases[] = {
        {"0.2 px is no movement", 0.2f, false, {1, 0, 0}},
        {"0.3 px is a movement", 0.3f, false, {1, 1, 0}},
        {"a press and a release in one frame", 5.0f, true, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a fresh detector and input, so a button still held from the row before
        // cannot raise an event.
        ScrubHandler detector;
        Heard heard;
        detector.OnScrubStarted().AddListener([&](Engine::Vec2) { ++heard.starts; });
        detector.OnScrub().AddListener([&](Engine::Vec2) { ++heard.moves; });
        detector.OnScrubEnded().AddListener([&](Engine::Vec2) { ++heard.ends; });
        Engine::Input input;
        input.SetMousePosition({100, 100});
        input.PressMouse();
        // Press and release both happen before the detector looks, so one iteration has to report
        // a start and an end.
        if (c.releaseFirst) input.ReleaseMouse();
        detector.ScrubIteration(input);
        // Closing the frame between the two iterations keeps the second from taking the same press
        // for a new one.
        input.EndFrame();
        // The limit of 0.25 px lies between the first two rows, 0.2 and 0.3. The 5 px of the third
        // row are far above it, so there it is the release alone that keeps the move from
        // counting.
        input.SetMousePosition({100 + c.move, 100});
        detector.ScrubIteration(input);
        EXPECT_EQ(heard.starts, c.expected.starts);
        EXPECT_EQ(heard.moves, c.expected.moves);
        EXPECT_EQ(heard.ends, c.expected.ends);
    }
}

TEST(ScrubDetectorTest, MovesAreMeasuredFromTheLastCountedPointAndStopWithTheReleaseOrAReset) {
    ScrubHandler detector;
    std::vector<Engine::Vec2> moves;
    detector.OnScrub().AddListener([&](Engine::Vec2 at) { moves.push_back(at); });
    Engine::Input input;
    // The pointer is placed first, then polled, then the frame is closed, so a press or release
    // made just before a call is seen by exactly that call.
    auto frame = [&](Engine::Vec2 at) {
        input.SetMousePosition(at);
        detector.ScrubIteration(input);
        input.EndFrame();
    };
    input.PressMouse();
    frame({0, 0});
    frame({0.2f, 0});  // too small alone
    frame({0.4f, 0});  // 0.4 from the press
    // Measured from frame to frame both moves would be 0.2 px and neither would count. Measured
    // from the press, the second reaches 0.4 px and is reported once.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], (Engine::Vec2{0.4f, 0}));
    // The button is still down here, yet the jump from 0.4 to 10 must not count, since a reset
    // forgets the scrub until the next press.
    detector.Reset();
    frame({10, 0});
    input.PressMouse();
    frame({10, 0});
    // The release comes before the frame at 20, so the 10 px moved in that same frame are not
    // counted either.
    input.ReleaseMouse();
    frame({20, 0});
    frame({30, 0});
    EXPECT_EQ(moves.size(), 1u) << "nothing after a reset or a release";
    // A real touch is the pointer too.
    input.BeginTouch(1, {50, 50});
    frame({0, 0});
    // The mouse stays at the origin while the touch moves by 1 px, so the reported point (51, 50)
    // can only have come from the touch.
    input.MoveTouch(1, {51, 50});
    frame({0, 0});
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1], (Engine::Vec2{51, 50}));
}

class ScrubHandlerTest : public CureFixture {
protected:
    static constexpr Engine::Vec2 kTooth{640, 360};

    ScrubHandlerTest() {
        stage = std::make_shared<TestStage>("plaque");
        // Two seconds of scrubbing is the basis of the expected times in the tests; a test that
        // needs another length replaces the interaction before it makes its tooth.
        stage->interaction = std::make_shared<TestStage::Interaction>(2.0f, InteractionTypes::SCRUB);
        stage->disappears = false;
    }
    // The tool, its working point put on the tooth, which hands it to the scrub handler.
    CureTool& ToolOnTooth(ToothView& tooth, float bonus = 0) {
        CureTool& tool = MakeTool();
        tool.SetBonus(0, bonus);
        // The route has to be in place before the tool is put down, because putting it down is
        // what makes it enter the tooth, and an entry nobody listens to would start no cure.
        Route(tooth, *scrub, tool);
        Put(tool, kTooth);
        return tool;
    }
    void Put(CureTool& tool, Engine::Vec2 at) {
        tool.RectTransform().SetPosition({at.x, at.y, 0});
        // Setting the position alone does not tell the tool where it is; this call makes it look
        // for the place under its working point.
        tool.CheckOnDragging();
    }
    // Runs frames (at most 10 s) until the tooth is cured; `scrubbing(t)` says whether the
    // pointer moves on the frame at t seconds. Returns the seconds taken.
    float SecondsToCure(ToothView& tooth, const std::function<bool(float)>& scrubbing) {
        // The pointer works at (100, 100), far from the tooth at (640, 360): its movement is what
        // counts, while being on the tooth is decided by the tool.
        Input().SetMousePosition({100, 100});
        Input().PressMouse();
        int frames = 0;
        bool left = false;
        // The container becoming interactible is taken as the sign of the cure. A cure that never
        // ends stops after 600 frames and returns 10 s, which no case expects.
        while (!tooth.Container()->IsInteractible() && frames < 600) {
            if (scrubbing(static_cast<float>(frames) * kFrame)) {
                left = !left;
                // The pointer swings between 98 and 102, so each move is at least 2 px and well
                // above the detector's limit.
                Input().SetMousePosition({left ? 98.0f : 102.0f, 100});
            }
            Frame();
            ++frames;
        }
        // Releasing here lets the next case begin with a real press instead of a button that is
        // already down.
        Input().ReleaseMouse();
        Frame();
        return static_cast<float>(frames) * kFrame;
    }

    std::shared_ptr<TestStage> stage;
};

TEST_F(ScrubHandlerTest, ACureLastsItsScrubbingTimeAndStillnessIsHelpedAfterOneSecond) {
    struct Case {
        const char* what;
        float bonus;
        std::function<bool(float)> scrubbing;
        float seconds;
    };
    // Stillness costs at most one second, after which the time runs by itself. Held still, that
    // makes 1 + 2 = 3 s. With the 3 s pause, 0.5 s are scrubbed, 1 s is lost and the other 1.5 s
    // run down by themselves, ending at 3.0 s before scrubbing resumes at 3.5 s. The bonus is
    // taken off the 2 s, but 2 - 1.5 = 0.5 is raised to 1.
    const Case cases[] = {
        {"steady scrubbing", 0, [](float) { return true; }, 2.0f},
        {"held still from the start", 0, [](float) { return false; }, 3.0f},
        {"a 0.8 s pause loses 0.8 s", 0, [](float t) { return t < 0.5f || t >= 1.3f; }, 2.8f},
        {"a 3 s pause loses 1 s", 0, [](float t) { return t < 0.5f || t >= 3.5f; }, 3.0f},
        {"an upgraded tool ends sooner", 1.0f, [](float) { return true; }, 1.0f},
        {"never below one second", 1.5f, [](float) { return true; }, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToothView& tooth = MakeTooth(kTooth, {0, 1}, stage);
        CureTool& tool = ToolOnTooth(tooth, c.bonus);
        ASSERT_EQ(tool.LastPlace(), &tooth);
        // A frame to see a move and one to see the end.
        EXPECT_NEAR(SecondsToCure(tooth, c.scrubbing), c.seconds, 4 * kFrame);
        EXPECT_TRUE(tool.ends.empty()) << "the scrub handler neither begins nor ends the tool's interaction";
        EXPECT_FALSE(tool.bar) << "the bar is hidden at the end";
        ASSERT_FALSE(tool.progress.empty());
        EXPECT_NEAR(tool.progress.back(), 1.0f, 1e-4f);
        // No listener may remain, because the tooth it was for is destroyed right afterwards.
        EXPECT_EQ(scrub->ListenerCount(), 0u);
        world().Destroy(tooth.GetGameObject());
        world().Destroy(tool.GetGameObject());
        // This frame lets the destruction take effect before the next case places a new tooth at
        // the same point.
        Frame();
    }
}

TEST_F(ScrubHandlerTest, TheSoundPlaysAtTheFirstMoveAndThenOnceTheCooldownIsDownToATenth) {
    // The 120 frames below last 2 s, so the cure is made longer than that to keep it from ending
    // in the middle of the measurement.
    stage->interaction = std::make_shared<TestStage::Interaction>(3.0f, InteractionTypes::SCRUB);
    ToothView& tooth = MakeTooth(kTooth, {0, 1}, stage);
    CureTool& tool = ToolOnTooth(tooth);
    std::vector<float> times;
    float now = 0;
    tool.OnPlaySound().AddListener([&] { times.push_back(now); });
    Input().SetMousePosition({100, 100});
    Input().PressMouse();
    // The press gets a frame of its own without movement, so the first move falls on i = 0 and its
    // time is exactly 0.
    Frame();
    for (int i = 0; i < 120; ++i) {
        now = static_cast<float>(i) * kFrame;
        Input().SetMousePosition({i % 2 == 0 ? 98.0f : 102.0f, 100});
        Frame();
    }
    ASSERT_GE(times.size(), 4u);
    EXPECT_EQ(times[0], 0.0f) << "at the first move";
    for (std::size_t i = 1; i < times.size(); ++i) {
        // Cooldowns run out between frames, so a gap may be up to two frames longer than 0.4 s but
        // never shorter, apart from float rounding.
        EXPECT_GE(times[i] - times[i - 1], 0.4f - 1e-4f);
        EXPECT_LE(times[i] - times[i - 1], 0.4f + 2 * kFrame);
    }
}

TEST_F(ScrubHandlerTest, OffTheToothTheBarHidesAndNothingCountsAndEnteringAgainKeepsOneListener) {
    ToothView& tooth = MakeTooth(kTooth, {0, 1}, stage);
    CureTool& tool = ToolOnTooth(tooth);
    Input().SetMousePosition({100, 100});
    Input().PressMouse();
    auto scrubFor = [&](float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            Input().SetMousePosition({Input().MousePosition().x > 100 ? 98.0f : 102.0f, 100});
            Frame();
        }
    };
    scrubFor(0.5f);
    EXPECT_TRUE(tool.bar);
    const float left = tooth.Container()->TimeLeft();
    // Of the 2 s, half a second has been scrubbed, which leaves 1.5 s give or take three frames.
    EXPECT_NEAR(left, 1.5f, 3 * kFrame);

    Put(tool, {200, 600});
    EXPECT_EQ(tool.LastPlace(), nullptr);
    // The pointer keeps moving for longer than the one second after which stillness is helped, so
    // neither scrubbing nor that help may touch the time, which is compared exactly.
    scrubFor(1.5f);
    EXPECT_FALSE(tool.bar);
    EXPECT_EQ(tooth.Container()->TimeLeft(), left) << "no progress away from the tooth, even past a second";

    Put(tool, kTooth);  // enters again: the cure starts anew on the same receiver
    // Putting the tool down has already entered the tooth, so this is a second entry for the same
    // receiver. It has to replace the listener; two of them would handle each move twice.
    scrub->OnToolEnter(*tooth.Container(), tool);
    EXPECT_EQ(scrub->ListenerCount(), 1u);
    EXPECT_EQ(scrub->Detector().OnScrub().ListenerCount(), 1u);
    // The 1.5 s left over from before are enough, so entering again keeps the progress; a cure set
    // back to 2 s would not be done by now.
    scrubFor(1.5f + 4 * kFrame);
    EXPECT_TRUE(tooth.Container()->IsInteractible());
    EXPECT_EQ(scrub->Detector().OnScrub().ListenerCount(), 0u);
}

TEST_F(ScrubHandlerTest, AStoppedCureTakesItsListenerAndTheHandlerStopsPolling) {
    ToothView& tooth = MakeTooth(kTooth, {0, 1}, stage);
    CureTool& tool = ToolOnTooth(tooth);
    Frame();
    EXPECT_EQ(scrub->Detector().OnScrub().ListenerCount(), 1u);
    scrub->StopInteraction();
    EXPECT_EQ(scrub->Detector().OnScrub().ListenerCount(), 0u);
    EXPECT_EQ(scrub->ListenerCount(), 0u);
    const int sounds = tool.sounds;

    int moves = 0;
    // A listener of the test's own shows that the detector is still being polled after
    // StopInteraction, so the silent tool is explained by its removed listener and not by missing
    // movement.
    scrub->Detector().OnScrub().AddListener([&](Engine::Vec2) { ++moves; });
    Input().SetMousePosition({100, 100});
    Input().PressMouse();
    Frame();
    Input().SetMousePosition({110, 100});
    Frame();
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(tool.sounds, sounds) << "no sound for a stopped cure";
    scrub->StopHandler();
    // These 10 px would count as a second move if the handler still polled its detector.
    Input().SetMousePosition({120, 100});
    Frame();
    EXPECT_EQ(moves, 1) << "no polling after StopHandler";
}

}  // namespace

namespace {

// Nothing is placed by hand here: the one finger both carries the tool from its slot to the tooth
// and makes the rubbing movement, so dragging and scrubbing have to work on the same touch.
TEST_F(ScrubHandlerTest, AFingerDragsTheToolOntoTheToothAndRubsItCleanInItsTime) {
    ToothView& tooth = MakeTooth(kTooth, {0, 1}, stage);
    CureTool& tool = MakeTool();
    Route(tooth, *scrub, tool);
    Frame();
    Input().BeginTouch(0, kSlot);
    Frame();
    for (int i = 1; i <= 10; ++i) {
        Input().MoveTouch(0, Engine::Vec2::Lerp(kSlot, kTooth, static_cast<float>(i) / 10.0f));
        Frame();
    }
    ASSERT_EQ(tool.LastPlace(), &tooth) << "the drag brought the tool onto the tooth";
    int frames = 0;
    while (!tooth.Container()->IsInteractible() && frames < 300) {
        // The finger swings 8 px to either side, enough to count on each frame yet little enough
        // for the tool it drags to stay on the tooth.
        Input().MoveTouch(0, kTooth + Engine::Vec2{frames % 2 == 0 ? 8.0f : -8.0f, 0});
        Frame();
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 2.0f, 4 * kFrame);
    EXPECT_EQ(tool.LastPlace(), &tooth) << "rubbing kept the tool over the tooth";
    // At one sound every 0.4 s a cure of 2 s gives about five, at 0, 0.4, 0.8, 1.2 and 1.6; one
    // more or less is allowed for frame rounding.
    EXPECT_GE(tool.sounds, 4);
    EXPECT_LE(tool.sounds, 6);
    Input().EndTouch(0);
    Frame();
    EXPECT_FALSE(tool.IsDragged());
    const Engine::Vec3 at = tool.RectTransform().Position();
    // Lifting the finger sends the tool back to its slot within the single frame stepped above.
    EXPECT_NEAR(at.x, kSlot.x, 1e-3f);
    EXPECT_NEAR(at.y, kSlot.y, 1e-3f);
}

}  // namespace
