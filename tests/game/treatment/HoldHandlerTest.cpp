// Holding a tool on a diseased receiver in the treatment scene's context: how long a cure
// lasts and what progress the tool shows (upgrade bonus and earlier holds included), letting
// go or leaving the receiver before the end, and the end of a cure.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "TreatmentFixture.h"
#include "engine/content/Content.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/state/InteractionTypes.h"
#include "game/treatment/handlers/HoldInteractionHandler.h"
#include "game/treatment/handlers/ScrubInteractionHandler.h"
#include "game/treatment/handlers/SwipeInteractionHandler.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/tools/IToolAppearanceView.h"
#include "game/treatment/tools/ToolView.h"

namespace {

using QuenbyKids::Molari::InteractionTypes;
using QuenbyKids::Molari::UI::HoldInteractionHandler;
using QuenbyKids::Molari::UI::ScrubInteractionHandler;
using QuenbyKids::Molari::UI::SwipeInteractionHandler;
using QuenbyKids::Molari::UI::Views::IInteractionReciever;
using QuenbyKids::Molari::UI::Views::IInteractionRecieverPlace;
using QuenbyKids::Molari::UI::Views::ToolView;

// Passed as the step length to every timed wait in the hold tests, and the tolerances are
// multiples of it, so changing it moves both together.
constexpr float kFrame = 1.0f / 60.0f;

// A stage that keeps its time left as a disease does: stage time less the progress given.
class StubReceiver final : public IInteractionReciever {
public:
    // The time left is stored unclamped, so a test may start above the stage, as with stage 3 and
    // left 9.
    StubReceiver(float stage, float left) : stage_(stage), left_(left) {}
    Engine::Transform& RectTransform() override { std::abort(); }  // only a snap reads it
    Engine::GameObject* SnapPoint() override { return snapPoint; }
    Engine::Image* Image() override { return nullptr; }
    bool IsAnimated() const override { return false; }
    bool CanBeHighlighted() const override { return true; }
    IInteractionRecieverPlace* ParentPlace() const override { return nullptr; }
    float InteractionTime() const override { return stage_; }
    float TimeLeft() const override { return left_; }
    // Turns true with the first EndInteraction, so the stub counts as cured from then on.
    bool IsInteractible() const override { return ends > 0; }
    bool IsToolSnapToReciever() const override { return snapPoint != nullptr; }
    void DecreaseInteractionTime(float time) override { left_ = std::max(0.0f, left_ - time); }
    void ResetView() override { left_ = stage_; }
    void BeginInteraction() override { ++begins; }
    void EndInteraction() override { ++ends; }
    void Toggle(bool) override {}
    // The argument is the total time spent since the stage began, not a step: on a 3 s stage, 1 s
    // spent leaves 2 s. Nothing is clamped here, so a handler that overshoots shows up in `lowest`
    // or `highest`.
    void SetProgress(float spent) override {
        left_ = stage_ - spent;
        lowest = std::min(lowest, left_);
        highest = std::max(highest, left_);
    }

    // Not owned. IsToolSnapToReciever answers from this same pointer, so setting it both asks for
    // the snap and gives its target.
    Engine::GameObject* snapPoint = nullptr;  // set: the stage asks for the tool to snap onto it
    int begins = 0;
    int ends = 0;
    // The start values lie far outside any stage, so the first SetProgress replaces both. The
    // constructor's time left is not recorded, which is why a receiver built with 9 s left can
    // still pass the check against a 3 s stage.
    float lowest = 1e9f, highest = -1e9f;

private:
    float stage_, left_;
};

// The three flags of one InteractionEnd call. The tool keeps them in call order, so the size of
// its list is also the number of ends.
struct End {
    bool forced, succeeded, dropped;
};

// A tool that records what the handler asks of it; it stays usable while `usable`.
class RecordingTool final : public ToolView {
public:
    // The bonus is in seconds taken off the cure: with 1, a fresh 3 s stage is expected to last 2
    // s.
    void Ready(float bonus) {
        SetIsActive(true);
        SetUpgradeBonus(0, bonus);
    }
    bool CanInteract(IInteractionReciever&) const override { return true; }
    // The handler's retiring of tools after a cure turns on this answer. With the default false, a
    // tool counts as having nothing left to cure.
    bool CanInteractWithAny(const Places&) const override { return usable; }
    bool GetInteractiblePlaces(const Places&, Places&) const override { return true; }
    void InteractionBegin() override { ++begins; }
    // The callback is kept rather than run, so the test itself decides when the tool has finished
    // and can look at the state before and after.
    void InteractionEnd(bool forced, bool succeeded, bool dropped, std::function<void()> callback) override {
        ends.push_back({forced, succeeded, dropped});
        finish = std::move(callback);
    }
    // Every report is kept in order, because the tests read the first, second, last and
    // next-to-last values by position.
    void SetProgress(float amount) override { progress.push_back(amount); }
    void ToggleProgressBar(bool show) override { bar.push_back(show); }

    bool usable = false;
    int begins = 0;
    std::vector<End> ends;
    std::function<void()> finish;
    std::vector<float> progress;
    std::vector<bool> bar;
};

class HoldHandlerTest : public TreatmentFixture {
protected:
    // ASSERT macros cannot be used in a constructor, so the context is checked with EXPECT and a
    // plain return. After that return `handler` stays null.
    HoldHandlerTest() {
        SetPatient("bear", "Bear");
        PackPatient("bear", "Bear");
        MakeScene({StepTypes::CURE});
        EXPECT_NE(Context(), nullptr);
        if (Context() == nullptr) return;
        handler = Context()->Injection().Get<HoldInteractionHandler>();
        handler->Init();
    }

    // Each call also makes the new tool the one in hand. A test that makes two must store the one
    // it wants to hold again.
    RecordingTool& Tool(float bonus = 0) {
        auto& tool = world().CreateObject("Tool").AddComponent<RecordingTool>();
        tool.Ready(bonus);
        Context()->StoreCurrentToolView(&tool);
        return tool;
    }
    // Frames until the receiver's stage ends (capped at 20 s).
    int FramesToEnd(StubReceiver& receiver) {
        // The cap of 1200 frames at 1/60 s keeps a cure that never ends from hanging the test; the
        // caller then sees 20 s and its comparison fails. A receiver that has already ended gives
        // 0.
        int frames = 0;
        while (receiver.ends == 0 && frames < 1200) {
            harness.Step(1, kFrame);
            ++frames;
        }
        return frames;
    }

    std::shared_ptr<HoldInteractionHandler> handler;
};

TEST_F(HoldHandlerTest, TheSceneHoldsOneHandlerOfEachKindAndHoldToolsTakeThisOneOnItsHost) {
    ASSERT_NE(handler, nullptr);
    Engine::GameObject* host = handler->ParentObject();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Name(), "HoldInteractionParent");
    // The fixture has already called Init once, so this second call checks that the host object is
    // kept and not made again.
    handler->Init();
    EXPECT_EQ(handler->ParentObject(), host);
    EXPECT_EQ(handler->InteractionType(), InteractionTypes::HOLD);
    EXPECT_EQ(Context()->InteractionHandlerOf(InteractionTypes::HOLD), handler);
    const auto scrub = Context()->InteractionHandlerOf(InteractionTypes::SCRUB);
    const auto swipe = Context()->InteractionHandlerOf(InteractionTypes::SWIPE);
    EXPECT_NE(std::dynamic_pointer_cast<ScrubInteractionHandler>(scrub), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SwipeInteractionHandler>(swipe), nullptr);
    EXPECT_EQ(Context()->InteractionHandlerOf(InteractionTypes::SCRUB), scrub) << "one instance for the scene";
    EXPECT_EQ(Context()->InteractionHandlerOf(InteractionTypes::SWIPE), swipe);
    for (InteractionTypes type : {InteractionTypes::NONE, InteractionTypes::WINDOW, InteractionTypes::TAP, InteractionTypes::DROP})
        EXPECT_EQ(Context()->InteractionHandlerOf(type), nullptr) << static_cast<int>(type);
}

TEST_F(HoldHandlerTest, ACureLastsTheTimeLeftShortenedByTheBonusAndTheToolShowsItsShareDone) {
    // `firstProgress` is the share already done. With 1.2 s left of 3 s it is 1 - 1.2 / 3 = 0.6. A
    // 0.5 s stage is measured against a full length of 1 s, so it starts at 0.5 and runs for the
    // other half second.
    struct Case {
        float stage, left, bonus;
        float seconds;        // how long the hold lasts
        float firstProgress;  // the tool's progress on the first step
    };
    const Case cases[] = {
        {3.0f, 3.0f, 0.0f, 3.0f, 0.0f},  // a fresh stage
        {0.5f, 0.5f, 0.0f, 0.5f, 0.5f},  // a short stage is not stretched to the shortest cure
        {3.0f, 3.0f, 1.0f, 2.0f, 0.0f},  // the bonus shortens the cure
        {3.0f, 1.2f, 0.0f, 1.2f, 0.6f},  // held before and not reset
        {3.0f, 1.5f, 1.0f, 1.0f, 0.5f},  // both
        {3.0f, 9.0f, 0.0f, 3.0f, 0.0f},  // a time left above the stage counts as the stage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " left " << c.left << " bonus " << c.bonus);
        StubReceiver receiver(c.stage, c.left);
        RecordingTool& tool = Tool(c.bonus);
        // The handler takes its first step inside this call: the checks below find two progress
        // reports before any frame has been stepped.
        handler->OnToolEnter(receiver, tool);
        EXPECT_EQ(tool.begins, 1);
        EXPECT_EQ(receiver.begins, 1);
        ASSERT_GE(tool.progress.size(), 2u);
        EXPECT_NEAR(tool.progress[0], c.firstProgress, 1e-4f);
        EXPECT_EQ(tool.progress[1], 0.0f) << "the bar is shown from 0 after the first step";
        EXPECT_EQ(tool.bar, std::vector<bool>{true});

        const float seconds = static_cast<float>(FramesToEnd(receiver)) * kFrame;
        // Two and a half frames, about 0.042 s, absorb the rounding to whole frames at both ends
        // of the cure.
        EXPECT_NEAR(seconds, c.seconds, 2.5f * kFrame);
        EXPECT_EQ(receiver.ends, 1);
        const auto [low, high] = std::minmax_element(tool.progress.begin(), tool.progress.end());
        EXPECT_GE(*low, 0.0f);
        EXPECT_LE(*high, 1.0f);
        // The last report must lie within two frames of full. The divisor is the cure's full
        // length: the stage less the bonus, never under 1 s. For stage 3 and bonus 1 that is 2 s,
        // giving 1 - 0.0333 / 2 = 0.983. It also means that no 0 follows a completed cure, unlike
        // one that was let go.
        EXPECT_GT(tool.progress.back(), 1.0f - 2.0f * kFrame / (c.stage - std::min(c.bonus, c.stage - 1.0f)) - 1e-4f);
        EXPECT_GE(receiver.lowest, 0.0f);
        EXPECT_LE(receiver.highest, c.stage);
        ASSERT_EQ(tool.ends.size(), 1u);
        EXPECT_FALSE(tool.ends[0].forced);
        EXPECT_TRUE(tool.ends[0].succeeded);
        EXPECT_FALSE(tool.ends[0].dropped);
        // The step lets the world run once after the destroy, before the next case makes its own
        // tool and while this case's receiver still exists.
        world().Destroy(tool.GetGameObject());
        harness.Step(1, kFrame);
    }
}

TEST_F(HoldHandlerTest, TheToolsFinishRetiresTheToolsThatCanCureNothingMore) {
    StubReceiver receiver(1.0f, 1.0f);
    RecordingTool& tool = Tool();
    RecordingTool& other = Tool();
    other.usable = true;
    Context()->SetTools({&tool, &other});
    // Making `other` left it in hand, so the tool that does the curing has to be stored again
    // before it enters.
    Context()->StoreCurrentToolView(&tool);
    handler->OnToolEnter(receiver, tool);
    FramesToEnd(receiver);
    // Calling an empty std::function throws, so the test stops here if the handler passed no
    // callback.
    ASSERT_TRUE(tool.finish);
    EXPECT_TRUE(tool.IsActive()) << "nothing is retired before the tool has finished";
    tool.finish();
    EXPECT_FALSE(tool.IsActive());
    EXPECT_TRUE(other.IsActive());
}

TEST_F(HoldHandlerTest, LettingGoStopsTheCureAndAFreshHoldResumesWhereItStopped) {
    StubReceiver receiver(3.0f, 3.0f);
    RecordingTool& tool = Tool();
    handler->OnToolEnter(receiver, tool);
    harness.StepSeconds(1.0f, kFrame);
    // Clearing the current tool is how letting go reaches the handler; StopInteraction is not
    // called. The frames stepped next give the running cure the chance to notice.
    Context()->StoreCurrentToolView(nullptr);
    harness.Step(2, kFrame);
    EXPECT_EQ(receiver.ends, 0);
    EXPECT_TRUE(tool.ends.empty()) << "a dropped tool gets no end from the handler";
    EXPECT_EQ(tool.progress.back(), 0.0f);
    EXPECT_EQ(tool.bar.back(), false);
    const float left = receiver.TimeLeft();
    // Three frames of tolerance, 0.05 s, cover the steps run around the release.
    EXPECT_NEAR(left, 2.0f, 3 * kFrame);
    harness.StepSeconds(1.0f, kFrame);
    // Exact equality is meant: a cure that has stopped must not write the time left again.
    EXPECT_EQ(receiver.TimeLeft(), left) << "the stopped cure counts no further";

    // The tool must be back in hand before it enters, since an empty hand is what stopped the cure
    // above.
    Context()->StoreCurrentToolView(&tool);
    handler->OnToolEnter(receiver, tool);
    // Entering reports the share done and then 0, so the share is the next-to-last value. With
    // about 2 s left of 3 it is near 0.33.
    EXPECT_NEAR(tool.progress[tool.progress.size() - 2], 1.0f - left / 3.0f, 1e-4f);
    EXPECT_NEAR(static_cast<float>(FramesToEnd(receiver)) * kFrame, left, 2.5f * kFrame);
}

TEST_F(HoldHandlerTest, LeavingTheReceiverOrEnteringAnotherStopsTheRunningCure) {
    StubReceiver first(3.0f, 3.0f);
    StubReceiver second(3.0f, 3.0f);
    RecordingTool& tool = Tool();

    handler->OnToolEnter(first, tool);
    harness.StepSeconds(0.5f, kFrame);
    // Leaving the receiver is a direct stop with the tool still in hand, unlike letting go, where
    // the hand is emptied.
    handler->StopInteraction();
    const float leftAtExit = first.TimeLeft();
    harness.StepSeconds(0.5f, kFrame);
    EXPECT_EQ(first.TimeLeft(), leftAtExit);
    // Shows that the cure had really run, since the equality above would also hold for one that
    // never started.
    EXPECT_LT(leftAtExit, 3.0f);

    handler->OnToolEnter(first, tool);
    harness.StepSeconds(0.5f, kFrame);
    // No stop is called in between: entering the second receiver has to end the first cure by
    // itself.
    handler->OnToolEnter(second, tool);
    const float firstLeft = first.TimeLeft();
    // Four seconds outlast the second stage's 3 s, so the second cure completes while a first one
    // still running would have moved its time left.
    harness.StepSeconds(4.0f, kFrame);
    EXPECT_EQ(first.TimeLeft(), firstLeft) << "the first cure stopped when the second began";
    EXPECT_EQ(first.ends, 0);
    EXPECT_EQ(second.ends, 1);
    EXPECT_EQ(tool.ends.size(), 1u);
}

}  // namespace

namespace {

// A tool in hand with a skin; it notes where its working point is, and whether it still follows
// the finger, each time the handler reports progress.
class SkinnedTool final : public ToolView {
public:
    // The skin must be put on before the tool enters a receiver, because SetProgress reads the
    // appearance view without a null check.
    void Wear(QuenbyKids::Molari::UI::Views::IToolAppearanceView& skin) {
        SetIsActive(true);
        SetAppearanceView(&skin);
    }
    bool CanInteract(IInteractionReciever&) const override { return true; }
    bool CanInteractWithAny(const Places&) const override { return true; }
    bool GetInteractiblePlaces(const Places&, Places&) const override { return true; }
    // Sampling inside the report ties position to order: if the snap came after the first report,
    // the first sample would still show the old place.
    void SetProgress(float) override {
        const Engine::Vec3 at = AppearanceView()->SnapPoint()->Position();
        workingAt.push_back({at.x, at.y});
        following.push_back(IsDragged());
    }

    std::vector<Engine::Vec2> workingAt;
    std::vector<bool> following;
};

TEST_F(HoldHandlerTest, AStageThatAsksForItGetsTheToolSnappedOnTheFirstStepBeforeAnyProgress) {
    // The template below names this component type, so it has to be registered before the object
    // is instantiated.
    components.Add<SkinnedTool>("SkinnedTool");
    auto look = Engine::ObjectTemplate::Parse(
        R"({"name": "Tool", "rect": {"sizeDelta": [140, 140]}, "components": [{"type": "SkinnedTool"}],
            "children": [{"name": "Skin", "rect": {"sizeDelta": [140, 140]},
              "components": [{"type": "ToolAppearanceView", "fields": {"_snapPoint": "Skin/SnapPoint", "_draggingAngle": -10}}],
              "children": [{"name": "SnapPoint", "rect": {"anchoredPosition": [-45, 45]}}]}]})",
        "Tool", "Tool.template.json");
    Engine::GameObject* object = content->Instantiate(look, root);
    ASSERT_NE(object, nullptr);
    // The tool starts away from the target and tilted, with its working point offset by (-45, 45)
    // from the skin. Moving the tool's centre onto the target would leave the working point about
    // 64 units off, far beyond the 0.01 allowed.
    object->GetTransform().SetPosition({100.0f, 100.0f, 0.0f});
    object->GetTransform().SetRotation(-10.0f);
    auto& tool = *object->GetComponent<SkinnedTool>();
    tool.Wear(*object->GetComponentInChildren<QuenbyKids::Molari::UI::Views::IToolAppearanceView>());
    // The drag has to be under way first, or finding the tool not following later would prove
    // nothing.
    tool.OnBeginDrag();
    ASSERT_TRUE(tool.IsDragged());
    Context()->StoreCurrentToolView(&tool);

    auto& point = world().CreateObject("ToothSnapPoint", root);
    point.GetTransform().MakeRect();
    point.GetTransform().SetPosition({420.0f, 260.0f, 0.0f});
    StubReceiver receiver(2.0f, 2.0f);
    receiver.snapPoint = &point;
    handler->OnToolEnter(receiver, tool);

    ASSERT_FALSE(tool.workingAt.empty());
    EXPECT_NEAR(tool.workingAt.front().x, 420.0f, 0.01f);
    EXPECT_NEAR(tool.workingAt.front().y, 260.0f, 0.01f);
    EXPECT_FALSE(tool.following.front()) << "a snapped tool no longer follows the finger";
    EXPECT_EQ(receiver.begins, 1);
    // Thirty frames are half a second of a 2 s stage, so the cure is still running when the
    // position is read again.
    harness.Step(30, kFrame);
    EXPECT_NEAR(tool.workingAt.back().x, 420.0f, 0.01f) << "and stays on the stage while it is cured";
    EXPECT_NEAR(tool.workingAt.back().y, 260.0f, 0.01f);
}

}  // namespace
