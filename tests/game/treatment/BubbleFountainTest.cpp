// The clean room's bubble fountain on a headless World: what one start makes and
// for how long, how bubbles end (falling out, a tap, the room hidden), their reuse,
// and the shipped room: the bucket's button starts it, and the authored animators
// of the garbage and the mop take their "ShowTip" and "ForceIdle" triggers.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/treatment/cleanroom/CleanCabinetStepView.h"
#include "game/treatment/cleanroom/CleanCabinetTool.h"
#include "game/treatment/cleanroom/GarbageView.h"
#include "tests/game/treatment/BubbleFixture.h"

using namespace QuenbyKids::Molari;
using namespace QuenbyKids::Molari::UI;
using namespace QuenbyKids::Molari::UI::Views;

namespace {

using BubbleFountainTest = BubbleTests::BubbleFixture;
using BubbleTests::kFrame;

// The checks read each bubble as soon as it appears in the list. New bubbles are expected at the
// end of that list, and none may leave it during the run, or the index kept in seen would skip or
// repeat some.
TEST_F(BubbleFountainTest, OneStartMakesSpacedBubblesOnTheStartSegmentForItsGenerationTimeOnly) {
    BubbleGenerator& generator = MakeFountain();
    std::vector<double> madeAt;
    std::size_t seen = 0;
    generator.StartGeneration();
    EXPECT_EQ(generator.Bubbles().size(), 1u) << "the first bubble comes with the start";
    for (int frame = 0; frame < 8 * 60; ++frame) {
        // One pass takes all the bubbles added by the last step, before another step can move
        // them, so y can be compared with 500 exactly. Bubbles made in the same frame would get
        // the same time and then fail the spacing check below.
        while (seen < generator.Bubbles().size()) {
            madeAt.push_back(harness.GetWorld().GetTime().time);
            BubbleView& bubble = *generator.Bubbles()[seen++].Get();
            const Engine::Vec3 at = bubble.GetTransform().Position();
            EXPECT_GE(at.x, 100.0f);
            EXPECT_LE(at.x, 300.0f);
            EXPECT_FLOAT_EQ(at.y, 500.0f);
            const Engine::Color c = bubble.GetGameObject().GetComponent<Engine::Image>()->GetColor();
            // A colour is used whole: red without green, or green without red. A blend such as
            // (0.5, 0.5) would fail.
            EXPECT_TRUE((c.r == 1.0f && c.g == 0.0f) || (c.r == 0.0f && c.g == 1.0f)) << "a colour of the pool";
            EXPECT_TRUE(bubble.IsLive());
        }
        harness.Step(1, kFrame);
    }
    // This comes before front() and back(), which need a filled list. With gaps of at least 0.05
    // s, five seconds have room for about 100 bubbles; frames that don't line up with the gap
    // lower that, so only more than 50 are asked for.
    ASSERT_GT(madeAt.size(), 50u);
    for (std::size_t i = 1; i < madeAt.size(); ++i) EXPECT_GE(madeAt[i] - madeAt[i - 1], 0.05 - 1e-4) << "bubble " << i;
    // The last bubble may come a little before the time is up, so a spread of over 4.9 s is
    // enough.
    EXPECT_GT(madeAt.back() - madeAt.front(), 5.0 - 0.1) << "made for the whole generation time";
    EXPECT_LE(madeAt.back() - madeAt.front(), 5.0 + kFrame + 1e-4) << "none after it (the last frame may still make one)";
    // The list shrinks when a bubble ends, so equal counts mean that every bubble seen is still
    // there.
    EXPECT_EQ(generator.Bubbles().size(), madeAt.size()) << "nothing fell below the end point";
}

// The first bubble is made by StartGeneration itself and needs no time to pass, so it appears even
// at time scale 0. The 120 paused frames add none. Setting the scale back to 1 lets the same run
// go on without a second start.
TEST_F(BubbleFountainTest, APausedGameMakesNoMoreBubbles) {
    BubbleGenerator& generator = MakeFountain();
    harness.GetWorld().SetTimeScale(0.0f);
    generator.StartGeneration();
    harness.Step(120, kFrame);
    EXPECT_EQ(generator.Bubbles().size(), 1u);
    harness.GetWorld().SetTimeScale(1.0f);
    harness.Step(30, kFrame);
    EXPECT_GT(generator.Bubbles().size(), 1u);
}

TEST_F(BubbleFountainTest, ABubbleGoesWhenItFallsBelowTheEndPointOrIsTappedAndTheFountainRunsDry) {
    // The text opens with a comma because it continues a list of fields that the fixture has
    // already begun.
    BubbleGenerator& generator = MakeFountain(R"(, "_generationTime": 0.5)");
    std::vector<BubbleView*> ended;
    generator.StartGeneration();
    harness.Step(3, kFrame);
    ASSERT_GE(generator.Bubbles().size(), 1u);
    // The reference is used again after the tap. That works because a popped bubble is hidden and
    // kept, not destroyed.
    BubbleView& tapped = *generator.Bubbles().front().Get();
    tapped.OnDestroySignal().AddListener([&](BubbleView* b) { ended.push_back(b); });
    // The handler is called directly and no frame runs before the checks, so the signal, the
    // hiding and the removal from the list must all happen inside the click.
    tapped.OnPointerClick(Engine::PointerEventData{});
    EXPECT_EQ(ended, std::vector<BubbleView*>{&tapped}) << "announced once, at once";
    EXPECT_FALSE(tapped.GetGameObject().ActiveSelf()) << "hidden for reuse";
    for (const auto& b : generator.Bubbles()) EXPECT_NE(b.Get(), &tapped);
    // The bubble is already out of the list here. A second signal would tell listeners twice about
    // the same end.
    tapped.OnPointerClick(Engine::PointerEventData{});
    EXPECT_EQ(ended.size(), 1u) << "a waiting bubble does not pop again";

    harness.Step(40, kFrame);  // past the generation time: only the checks run
    // Counted once generation is over, so from here the number can only fall. Two are needed: one
    // to sink alone and at least one to be left for the loop below.
    const std::size_t left = generator.Bubbles().size();
    ASSERT_GE(left, 2u);
    BubbleView& fallen = *generator.Bubbles().back().Get();
    Sink(fallen);
    harness.Step(7, kFrame);  // a check comes every 0.1 s
    // Exactly one fewer: the check takes out the sunk bubble and leaves those still above the end
    // point.
    EXPECT_EQ(generator.Bubbles().size(), left - 1);
    EXPECT_FALSE(fallen.GetGameObject().ActiveSelf());

    for (const auto& b : generator.Bubbles()) Sink(*b.Get());
    harness.Step(7, kFrame);
    EXPECT_TRUE(generator.Bubbles().empty());
    // With true the count covers shown children only; ended bubbles still hang under the fountain,
    // hidden.
    EXPECT_EQ(Children(generator, true), 0u);
    // Run dry, it starts again.
    generator.StartGeneration();
    EXPECT_EQ(generator.Bubbles().size(), 1u);
}

// Two equal runs are compared by the number of child objects. If the second run copied the
// template instead of taking hidden bubbles, the count would grow.
TEST_F(BubbleFountainTest, ASecondStartReusesTheEndedBubbles) {
    BubbleGenerator& generator = MakeFountain(R"(, "_generationTime": 1)");
    // A second of bubbles, then they all fall out.
    auto runDry = [&] {
        harness.Step(60, kFrame);
        // Sinking is repeated before every single frame because bubbles can still be made around
        // the end of the generation time, and each of those has to be sunk too.
        for (int frame = 0; frame < 30; ++frame) {
            for (const auto& b : generator.Bubbles()) Sink(*b.Get());
            harness.Step(1, kFrame);
        }
    };
    generator.StartGeneration();
    runDry();
    ASSERT_TRUE(generator.Bubbles().empty());
    // The list is empty by now, so the count takes in hidden children as well. The check for more
    // than 10 keeps the last comparison from passing as 0 == 0.
    const std::size_t made = Children(generator, false);
    ASSERT_GT(made, 10u);

    generator.StartGeneration();
    runDry();
    EXPECT_EQ(Children(generator, false), made) << "no new copies";
}

// Hiding the room has to end both the bubbles in the list and their shown objects. The step after
// showing it again gives the fountain a frame to act before the two checks.
TEST_F(BubbleFountainTest, BubblesLeftWhenTheRoomIsHiddenDoNotComeBackWithIt) {
    BubbleGenerator& generator = MakeFountain();
    generator.StartGeneration();
    harness.Step(30, kFrame);
    ASSERT_GT(generator.Bubbles().size(), 1u);
    generator.GetGameObject().SetActive(false);
    harness.Step(30, kFrame);
    generator.GetGameObject().SetActive(true);
    harness.Step();
    EXPECT_TRUE(generator.Bubbles().empty());
    EXPECT_EQ(Children(generator, true), 0u);
}

// The object has the component but no template field. Starting it must neither throw nor add
// bubbles, and the 30 frames after the start must not repeat the error.
TEST_F(BubbleFountainTest, AFountainWithoutAUsableTemplateSaysSoOnceAndMakesNothing) {
    auto& object = Make("Fountain", R"({"name": "Fountain", "components": [{"type": "BubbleGenerator"}]})");
    auto& generator = *object.GetComponent<BubbleGenerator>();
    generator.StartGeneration();
    harness.Step(30, kFrame);
    EXPECT_TRUE(generator.Bubbles().empty());
    int errors = 0;
    // Matched by part of the text, so the rest of the message may change freely.
    for (const auto& line : harness.Logs().Lines()) errors += line.text.find("no bubble template") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1);
}

// The shipped room, copied with what it uses into the test's resources.
Engine::Color Hex(const std::string& hex) {
    // Channel i is the pair of digits at 1 + 2 * i, after the '#'. For "#a0e7e5", i = 0 reads
    // "a0", which is 160 and gives about 0.627; i = 1 reads "e7", 231, about 0.906. Shorter forms
    // would not parse.
    auto channel = [&](int i) { return static_cast<float>(std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f; };
    return {channel(0), channel(1), channel(2), 1.0f};
}

// The files are copied before any object is made, because the canvas includes the room's template
// from the resources folder. Each test gets the room already shown and one frame old.
class ShippedCleanRoomTest : public BubbleFountainTest {
protected:
    ShippedCleanRoomTest() {
        const std::filesystem::path from(GAME_RESOURCES);
        const std::filesystem::path to = harness.GetPaths().resources;
        const auto options = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
        for (const char* dir : {"Treatment", "Sprites", "Animations"}) {
            // Made first because a recursive copy does not create missing parent folders.
            std::filesystem::create_directories(to / dir);
            std::filesystem::copy(from / dir, to / dir, options);
        }
        // Together with the canvas's raycaster this lets harness.Click and harness.Drag reach the
        // room as real input, not as calls to handlers.
        harness.GetWorld().CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
        Engine::GameObject& canvas = Make("Canvas", R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
          "children": [{"include": "Treatment/CleanRoomStep", "name": "CleanRoomStep", "active": false}]})");
        room = canvas.Find("CleanRoomStep");
        room->SetActive(true);
        harness.Step();
    }
    // The generator sits on the room object itself, and a room without one would be a null
    // dereference here.
    BubbleGenerator& Generator() { return *room->GetComponent<BubbleGenerator>(); }

    // Owned by the World; valid while the canvas lives.
    Engine::GameObject* room = nullptr;
};

TEST_F(ShippedCleanRoomTest, ATapOnTheBucketStartsBubblesThatFallIntoTheRoomAndAllGo) {
    EXPECT_EQ(room->GetComponent<CleanCabinetStepView>()->Bubbles(), &Generator()) << "the step found its fountain";
    Engine::GameObject& bucket = *room->Find("Bucket");
    // The centre is pinned to (1150, 330) because the test of the dropped piece aims at that point
    // in plain numbers.
    const Engine::Vec2 centre = bucket.GetTransform().WorldRect().Center();
    EXPECT_NEAR(centre.x, 1150.0f, 0.5f);
    EXPECT_NEAR(centre.y, 330.0f, 0.5f);
    EXPECT_TRUE(Generator().Bubbles().empty()) << "nothing starts it but the button";

    harness.Click(centre);
    ASSERT_FALSE(Generator().Bubbles().empty());
    const BubbleView& first = *Generator().Bubbles().front().Get();
    // The click may already have run some frames, so the height is a range that leaves room for a
    // short fall.
    const Engine::Vec3 at = first.GetTransform().Position();
    EXPECT_GE(at.x, 300.0f);
    EXPECT_LE(at.x, 980.0f);
    EXPECT_LE(at.y, 760.0f);
    EXPECT_GT(at.y, 740.0f) << "it starts just above the room";
    const Engine::Color c = first.GetGameObject().GetComponent<Engine::Image>()->GetColor();
    bool inPool = false;
    for (const char* hex : {"#a0e7e5", "#ffafcc", "#cdb4db", "#b9fbc0", "#fff1a8"}) {
        const Engine::Color want = Hex(hex);
        // The tolerance is below one step of an 8-bit channel, 1/255 or about 0.0039, so a
        // neighbouring colour does not match.
        inPool = inPool || (std::abs(c.r - want.r) < 1e-3f && std::abs(c.g - want.g) < 1e-3f && std::abs(c.b - want.b) < 1e-3f);
    }
    EXPECT_TRUE(inPool);

    std::size_t most = 0, inView = 0;
    for (float t = 0.0f; t < 5.0f; t += kFrame) {
        harness.Step(1, kFrame);
        most = std::max(most, Generator().Bubbles().size());
        for (const auto& b : Generator().Bubbles()) {
            const float y = b->GetTransform().Position().y;
            // This adds one per bubble and frame, not per bubble; only whether it is above zero
            // matters.
            if (y > 0.0f && y < 720.0f) ++inView;
        }
    }
    EXPECT_GT(most, 30u);
    EXPECT_GT(inView, 0u) << "they fall into the room";
    EXPECT_FALSE(Generator().Bubbles().empty()) << "still falling when the fountain stops";
    harness.StepSeconds(15.0f);
    EXPECT_TRUE(Generator().Bubbles().empty()) << "every bubble fell out of the room";
    EXPECT_EQ(Children(Generator(), true), 0u);
}

TEST_F(ShippedCleanRoomTest, APieceDroppedOnTheBucketGoesInWithoutStartingBubbles) {
    Engine::GameObject& piece = *room->Find("Elements")->Find("trash_juice");
    // Ends on the bucket's centre, the very spot where a tap starts the fountain, so the release
    // must not count as a press of the button.
    harness.Drag(piece.GetTransform().WorldRect().Center(), {1150.0f, 330.0f}, 6);
    EXPECT_FALSE(piece.ActiveSelf());
    harness.Step(10);
    EXPECT_TRUE(Generator().Bubbles().empty());
}

// A trigger that no transition takes stays set and cuts the next state short.
TEST_F(ShippedCleanRoomTest, TheGarbageAndMopAnimatorsTakeTheirTipAndIdleTriggers) {
    auto* piece = room->Find("Elements")->Find("trash_banana")->GetComponent<GarbageView>();
    auto* mop = room->Find("Mop")->GetComponent<CleanCabinetTool>();
    // The callables capture local pointers by reference, so a Case must not outlive the test.
    // tipLength is the tip's play time in seconds.
    struct Case {
        const char* what;
        Engine::Animator* animator;
        std::function<void()> tip, forceIdle;
        float tipLength;
    };
    const Case cases[] = {
        {"garbage", piece->GetGameObject().GetComponent<Engine::Animator>(), [&] { piece->ShowTipAnimation(); },
         [&] {
             piece->BeginDrag();
             piece->EndDrag();
         },
         0.5f},
        {"mop", mop->GetGameObject().Find("Skin")->GetComponent<Engine::Animator>(), [&] { mop->ShowTip(); },
         [&] {
             // The mop's drag works from a touch, so one is begun first and ended afterwards; the
             // id is then free for the next call, as forceIdle runs twice per case.
             harness.GetWorld().GetInput().BeginTouch(0, {110, 420});
             mop->OnBeginDrag();
             mop->OnEndDrag();
             harness.GetWorld().GetInput().EndTouch(0);
         },
         0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.animator, nullptr);
        harness.Step();
        EXPECT_TRUE(c.animator->IsInState("Idle"));
        c.tip();
        harness.Step();
        EXPECT_TRUE(c.animator->IsInState("Tip"));
        // 0.1 s beyond the clip: 0.6 s for the garbage and 0.7 s for the mop.
        harness.StepSeconds(c.tipLength + 0.1f);
        EXPECT_TRUE(c.animator->IsInState("Idle")) << "the tip plays once";

        c.tip();
        harness.Step();
        // Only one frame of the tip has played, so a return to Idle here can come only from the
        // trigger, not from the clip's end.
        c.forceIdle();
        harness.Step();
        EXPECT_TRUE(c.animator->IsInState("Idle")) << "picked up: the tip stops";
        harness.Step(5);
        // The case that could leave a trigger set: the animator is already idle when it is asked
        // to go there.
        c.forceIdle();  // while idle
        harness.Step(5);
        c.tip();
        // Still inside the clip: 0.4 s of 0.5 for the garbage, 0.48 s of 0.6 for the mop. A
        // leftover trigger would have ended it by now.
        harness.StepSeconds(c.tipLength * 0.8f);
        EXPECT_TRUE(c.animator->IsInState("Tip")) << "no trigger left over to cut the next tip";
    }
    for (const auto& line : harness.Logs().Lines())
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
    // Looked for at every log level, so a trigger name the animator doesn't have fails the test
    // even when it is logged below an error.
    for (const auto& line : harness.Logs().Lines())
        EXPECT_EQ(line.text.find("unknown parameter"), std::string::npos) << line.text;
}

}  // namespace
