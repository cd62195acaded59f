// The clean-room step on a headless World: the draw of patches and pieces, the end
// with and without the mop counting, the mop's stroke rule and the skip button.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/IRandomSource.h"
#include "game/treatment/cleanroom/BucketView.h"
#include "game/treatment/cleanroom/CleanCabinetStepView.h"
#include "game/treatment/cleanroom/CleanCabinetTool.h"
#include "game/treatment/cleanroom/GarbageView.h"
#include "game/treatment/scene/receivers/DirtView.h"
#include "game/treatment/tools/ToolAppearanceView.h"
#include "tests/game/treatment/MouthFixture.h"

using namespace QuenbyKids::Molari;
using namespace QuenbyKids::Molari::UI::Views;

namespace {

// Answers the same number to every request, so one value fixes the count of patches and of pieces
// alike and the tests can sit on both ends of the draw, 0 and 1.
class FixedRandom final : public Core::Services::IRandomSource {
public:
    explicit FixedRandom(float value) : value_(value) {}
    float Value() override { return value_; }

private:
    float value_;
};

class CleanRoomStepTest : public MouthFixture {
protected:
    CleanRoomStepTest() {
        components.Add<ToolAppearanceView>("ToolAppearanceView");
        components.Add<CleanCabinetTool>("CleanCabinetTool");
        components.Add<GarbageView>("GarbageView");
        components.Add<BucketView>("BucketView");
        components.Add<CleanCabinetStepView>("CleanCabinetStepView");
    }

    // A room with `dirt` patches (1 s each) and `pieces` pieces; the floor line at y 500, the
    // mop's working point at (100, 100), the skip button after 45 s.
    CleanCabinetStepView& MakeRoom(int dirt, int pieces, float random, bool disableMop) {
        std::string elements;
        for (int i = 0; i < dirt; ++i)
            elements += R"({"name": "Dirt)" + std::to_string(i) + R"(", "active": false, "rect": {"sizeDelta": [50, 50]}, "components": [{"type": "DirtView"}]},)";
        for (int i = 0; i < pieces; ++i)
            elements += R"({"name": "Piece)" + std::to_string(i) + R"(", "active": false, "rect": {"sizeDelta": [20, 20]}, "components": [{"type": "GarbageView"}]},)";
        // Each entry ends in a comma and the last one has to go for the array to parse. This needs
        // at least one patch or piece, because pop_back on an empty string is undefined.
        elements.pop_back();
        auto& object = Make("Room", R"({"name": "Room", "active": false, "components": [{"type": "CleanCabinetStepView", "fields": {
            "_isDisableMop": )" + std::string(disableMop ? "true" : "false") + R"(, "_cleanTool": "Mop", "_dirtSlider": "Bar",
            "_elementsContainer": "Elements", "_counterText": "Counter", "_floorAnchor": "Floor", "skipButton": "Skip", "m_TimeToOut": 45}}],
          "children": [
            {"name": "Elements", "children": [)" + elements + R"(]},
            {"name": "Bar", "components": [{"type": "Slider"}]},
            {"name": "Counter", "components": [{"type": "Text"}]},
            {"name": "Floor", "rect": {"anchoredPosition": [0, 500]}},
            {"name": "Skip", "rect": {"anchoredPosition": [0, 0]}},
            {"name": "Mop", "components": [{"type": "CleanCabinetTool", "fields": {"_thisAppearance": "Mop/Skin"}}],
             "children": [{"name": "Skin", "components": [{"type": "Image"}, {"type": "ToolAppearanceView", "fields": {"_snapPoint": "Mop/Skin/Snap", "_draggingAngle": 0}}],
               "children": [{"name": "Snap", "rect": {"anchoredPosition": [100, 100]}}]}]}]})");
        auto& view = *object.GetComponent<CleanCabinetStepView>();
        // The room is still inactive here. The random source and the listeners go in before
        // SetActive and StepStart, so the draw uses the fixed value and an early event would be
        // counted too.
        view.SetRandomSource(std::make_shared<FixedRandom>(random));
        view.OnStepEnd().AddListener([this] { ++ends; });
        view.OnDirtCleaned().AddListener([this] { ++dirtCleaned; });
        view.OnAllGarbageCollected().AddListener([this] { ++garbageCollected; });
        object.Find("Floor")->GetTransform().SetPosition({0, 500, 0});
        object.Find("Mop")->Find("Skin")->Find("Snap")->GetTransform().SetPosition({100, 100, 0});
        object.SetActive(true);
        view.StepStart();
        return view;
    }
    std::string Counter(CleanCabinetStepView& view) {
        return view.GetGameObject().Find("Counter")->GetComponent<Engine::Text>()->GetText();
    }
    Engine::Transform& Snap(CleanCabinetStepView& view) { return view.GetGameObject().Find("Mop")->Find("Skin")->Find("Snap")->GetTransform(); }

    // The three counters belong to the fixture, not to a room, so a test that builds several rooms
    // and reads them has to zero them for each one.
    int ends = 0;
    int dirtCleaned = 0;
    int garbageCollected = 0;
};

TEST_F(CleanRoomStepTest, DrawsPatchesAndPiecesWithinTheBoundsAndHidesTheRest) {
    struct Case {
        const char* what;
        int dirt, pieces;
        float random;
        std::size_t dirtUsed, piecesUsed;
    };
    // A value of 0 keeps 3 patches and 3 pieces, a value of 1 keeps 4 and 5. The last room holds 2
    // and 1, under the lower bound of 3, so nothing is left out.
    const Case cases[] = {
        {"lowest draw", 6, 7, 0.0f, 3, 3},
        {"highest draw", 6, 7, 1.0f, 4, 5},
        {"fewer than the bounds: all kept", 2, 1, 1.0f, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& view = MakeRoom(c.dirt, c.pieces, c.random, true);
        EXPECT_EQ(view.DirtyPlaces().size(), c.dirtUsed);
        EXPECT_EQ(view.Garbage().size(), c.piecesUsed);
        // Counting the active children checks the hidden ones too: of the 13 elements in the first
        // case 6 may be active, in the second 9.
        std::size_t shown = 0;
        Engine::GameObject& elements = *view.GetGameObject().Find("Elements");
        for (std::size_t i = 0; i < elements.ChildCount(); ++i) shown += elements.Child(i)->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.dirtUsed + c.piecesUsed);
        EXPECT_FLOAT_EQ(view.TotalTime(), static_cast<float>(c.dirtUsed));
        EXPECT_EQ(Counter(view), "0 / " + std::to_string(c.piecesUsed));
        harness.GetWorld().Destroy(view.GetGameObject());
        harness.Step();
    }
}

TEST_F(CleanRoomStepTest, EndsOneSecondAfterWhatCountsIsDone) {
    for (const bool disableMop : {true, false}) {
        SCOPED_TRACE(disableMop ? "mop does not count" : "mop counts");
        ends = dirtCleaned = garbageCollected = 0;
        auto& view = MakeRoom(3, 3, 0.0f, disableMop);
        // Deactivating a piece counts as collecting it. The collected event is expected once for
        // the whole set, not once for each of the three pieces.
        for (GarbageView* piece : view.Garbage()) piece->Deactivate();
        EXPECT_EQ(Counter(view), "3 / 3");
        EXPECT_EQ(garbageCollected, 1);
        // The 1.2 s cover the one-second delay. With the mop left out the step has ended by now
        // though no patch was touched; with it counted the same wait ends nothing.
        harness.StepSeconds(1.2f);
        if (disableMop) {
            EXPECT_EQ(ends, 1);
            EXPECT_EQ(dirtCleaned, 0);
            EXPECT_TRUE(view.CleanTool()->GetGameObject().ActiveSelf());
        } else {
            EXPECT_EQ(ends, 0);
            // The patches are switched off directly instead of being mopped, and the progress
            // check is then called by hand.
            for (DirtView* dirt : view.DirtyPlaces()) dirt->Toggle(false);
            view.CheckProgress();
            view.CheckProgress();  // a second check neither dispatches again nor ends twice
            EXPECT_EQ(dirtCleaned, 1);
            // 0.9 s stop just short of the delay and the further 0.3 s bring it to 1.2 s, which
            // pins the end to about one second after the last patch.
            harness.StepSeconds(0.9f);
            EXPECT_EQ(ends, 0);
            harness.StepSeconds(0.3f);
            EXPECT_EQ(ends, 1);
            EXPECT_FALSE(view.CleanTool()->GetGameObject().ActiveSelf());  // faded out in 0.5 s
        }
        harness.StepSeconds(2.0f);
        EXPECT_EQ(ends, 1);
        harness.GetWorld().Destroy(view.GetGameObject());
        harness.Step();
    }
}

TEST_F(CleanRoomStepTest, AStrokeCountsOnlyWhenLongEnoughAndBelowTheFloorLine) {
    struct Case {
        const char* what;
        Engine::Vec2 to;
        bool counts;
    };
    // The working point starts at (100, 100); the floor line is at 500.
    const Case cases[] = {
        {"21 units below the floor", {121, 100}, true},
        {"exactly 20 units", {120, 100}, false},
        {"19 units", {119, 100}, false},
        {"ending on the floor line", {100, 500}, false},
        {"ending above the floor line", {100, 560}, false},
    };
    // The limit is strict: 20 units do not count, 21 do. The two strokes to the floor are 400 and
    // 460 units long, so only their end height can turn them down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& view = MakeRoom(3, 3, 0.0f, false);
        harness.GetWorld().GetInput().BeginTouch(0, {0, 0});
        view.CleanTool()->OnBeginDrag();
        // The snap point is moved by hand while the touch rests at (0, 0), so the stroke has
        // exactly the length the case names.
        Snap(view).SetPosition({c.to.x, c.to.y, 0});
        harness.Step();
        harness.StepSeconds(0.5f);
        const float step = harness.GetWorld().GetTime().fixedDeltaTime;
        // A counted stroke is worth 1.5 fixed steps shared by the three patches. With a step of
        // 0.02 s, say, that is 0.03 s in all and 0.01 s for each, leaving 0.99 of its second.
        for (DirtView* dirt : view.DirtyPlaces()) {
            // One counted stroke at most: the next ones start from where it ended.
            EXPECT_NEAR(dirt->TimeLeft(), c.counts ? 1.0f - 1.5f * step / 3.0f : 1.0f, 1e-5f);
        }
        EXPECT_NEAR(view.CurrentTime(), c.counts ? 1.5f * step : 0.0f, 1e-5f);
        harness.GetWorld().GetInput().EndTouch(0);
        harness.GetWorld().Destroy(view.GetGameObject());
        harness.Step();
    }
}

TEST_F(CleanRoomStepTest, TheSkipButtonSlidesInAfterItsDelayInGameTimeAndEndsTheStep) {
    auto& view = MakeRoom(3, 3, 0.0f, true);
    Engine::Transform& skip = view.GetGameObject().Find("Skip")->GetTransform();
    // The template puts the button at 0, so the 25 here was set by the step: it is the waiting
    // height, mirrored by -25 once the button is in.
    EXPECT_FLOAT_EQ(skip.AnchoredPosition().y, 25.0f);
    // With game time stopped, 50 s pass without moving the button although the delay is 45 s.
    harness.GetWorld().SetTimeScale(0.0f);
    harness.StepSeconds(50.0f, 0.1f);
    EXPECT_FLOAT_EQ(skip.AnchoredPosition().y, 25.0f);
    harness.GetWorld().SetTimeScale(1.0f);
    // 44.8 s of running time stay under the delay; 0.9 s more make 45.7 s, leaving 0.7 s for the
    // slide to finish.
    harness.StepSeconds(44.8f, 0.1f);
    EXPECT_FLOAT_EQ(skip.AnchoredPosition().y, 25.0f);
    harness.StepSeconds(0.9f, 0.1f);
    EXPECT_NEAR(skip.AnchoredPosition().y, -25.0f, 1e-3f);
    // No piece is collected at this point, so the end can come only from the button.
    view.Click_SkipButton();
    harness.StepSeconds(1.2f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(garbageCollected, 0);
}

}  // namespace
