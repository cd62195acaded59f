/*
 * Exercises the animator's state machine and the table through which it raises events. A
 * controller is parsed from JSON and given to an animator; Advance tests the transitions, moves
 * the time and raises the events it passes, and the object's event table calls the components
 * registered under that name. Receivers write tagged strings to one shared log, which shows both
 * who was called and in what order. Some tests call Advance with chosen times, others step whole
 * harness frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

// An empty "from" means any state. Event times are in seconds, while exitTime counts passes of the
// state: Hidden raises OnHidden at 0.5 seconds, its end, and may leave after one full pass.
// Several tests depend on these lengths, so a change here shifts their numbers.
const char* kScreen = R"({
  "name": "screen", "default": "Idle",
  "parameters": [{"name": "Show", "type": "Trigger"}, {"name": "Hide", "type": "Trigger"},
                 {"name": "IsCured", "type": "Bool"}, {"name": "Progress", "type": "Float"},
                 {"name": "Stage", "type": "Int", "default": 1}],
  "states": [
    {"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Tick"}]},
    {"name": "Shown", "length": 0.5},
    {"name": "Hidden", "length": 0.5, "events": [{"time": 0.5, "function": "OnHidden"}]},
    {"name": "Cured", "length": 1, "events": [{"time": 0, "function": "CureStarted"}, {"time": 1, "function": "EndCureAnimation"}]},
    {"name": "Busy", "length": 1},
    {"name": "Late", "length": 1}],
  "transitions": [
    {"from": "Idle", "to": "Shown", "conditions": [{"parameter": "Show"}]},
    {"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "Hide"}]},
    {"from": "Hidden", "to": "Idle", "exitTime": 1},
    {"from": "", "to": "Cured", "conditions": [{"parameter": "IsCured"}]},
    {"from": "Idle", "to": "Busy", "conditions": [{"parameter": "Progress", "mode": "Greater", "threshold": 0.5}]},
    {"from": "Idle", "to": "Late", "conditions": [{"parameter": "Stage", "mode": "Equals", "threshold": 3}]}]
})";

struct Receiver : Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    // Awake runs inside AddComponent, before AddReceiver has set log and tag, so it may register
    // operations but must not use either field.
    void Awake() override {
        auto& events = AnimationEvents::On(GetGameObject());
        events.Register("EndCureAnimation", *this, &Receiver::EndCure);
        events.Register("OnHidden", *this, &Receiver::Hidden);
        events.Register("CureStarted", *this, &Receiver::Started);
        events.Register("Tick", *this, &Receiver::Tick);
    }
    void EndCure() { log->push_back(tag + ":end"); }
    void Hidden() { log->push_back(tag + ":hidden"); }
    void Started() { log->push_back(tag + ":started"); }
    void Tick() { log->push_back(tag + ":tick"); }
};

class AnimatorTest : public ::testing::Test {
protected:
    Testing::Harness h;
    World& world = h.GetWorld();
    // Each of these members is made from the one above it, so their order must stay: harness,
    // world, object, animator.
    GameObject& object = world.CreateObject("screen");
    Animator& animator = object.AddComponent<Animator>();
    std::vector<std::string> log;

    void SetUp() override {
        auto controller = AnimatorController::FromJsonText(kScreen, "screen.json");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null controller.
        ASSERT_NE(controller, nullptr);
        animator.SetController(controller);
    }
    Receiver& AddReceiver(GameObject& o, std::string tag) {
        auto& r = o.AddComponent<Receiver>();
        r.log = &log;
        r.tag = std::move(tag);
        return r;
    }
};

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionConsumesIt) {
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetTrigger("Hide");  // nothing from Idle tests it: it stays set
    animator.Advance(0.25f);
    animator.Advance(0.25f);
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.SetTrigger("Show");
    // Hide is already set when Shown is entered, yet the animator stays in Shown until the next
    // call: one Advance does not run through both transitions.
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Shown"));
    animator.Advance(0.1f);  // the old Hide is consumed now
    EXPECT_TRUE(animator.IsInState("Hidden"));
    // Hidden has now run 0.1 + 0.5 = 0.6 seconds, past its length of 0.5, so its exit time is met.
    animator.Advance(0.5f);
    animator.Advance(0.1f);  // exit time reached: back to Idle
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.IsInState("Idle"));  // both triggers were used up
}

TEST_F(AnimatorTest, BoolHoldsAndAnyStateDoesNotReenterItself) {
    animator.SetBool("IsCured", true);
    animator.Advance(0.25f);
    EXPECT_TRUE(animator.IsInState("Cured"));
    // Cured is one second long and got the whole 0.25 step, because the transition is taken before
    // time moves.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
    animator.Advance(0.25f);
    EXPECT_TRUE(animator.GetBool("IsCured"));
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);  // not restarted by its own any-state transition
}

TEST_F(AnimatorTest, NumberConditions) {
    struct Case {
        float progress;
        int stage;
        const char* state;
    };
    // Greater is strict: a progress of 0.5 against the threshold 0.5 stays in Idle, while 0.6
    // moves to Busy. Equals needs exactly 3, so stage 2 stays as well.
    for (const Case c : {Case{0.5f, 1, "Idle"}, Case{0.6f, 1, "Busy"}, Case{0.0f, 3, "Late"}, Case{0.0f, 2, "Idle"}}) {
        // Busy and Late have no transition back to Idle, so each case has to be put there by hand.
        animator.Play("Idle");
        animator.SetFloat("Progress", c.progress);
        animator.SetInteger("Stage", c.stage);
        animator.Advance(0.1f);
        EXPECT_EQ(animator.CurrentStateName(), c.state) << c.progress << " " << c.stage;
    }
    EXPECT_EQ(animator.GetInteger("Stage"), 2);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    animator.Play("Cured", 0.75f);
    EXPECT_TRUE(animator.IsInState("Cured"));
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.75f);
    // An unknown state name is only a warning, and the current state and its time carry on.
    animator.Play("Nowhere");
    EXPECT_TRUE(animator.IsInState("Cured"));
    EXPECT_TRUE(h.Logs().Contains("no state 'Nowhere'", LogLevel::Warning));
    animator.SetBool("Missing", true);
    EXPECT_TRUE(h.Logs().Contains("unknown parameter 'Missing'", LogLevel::Warning));
}

TEST_F(AnimatorTest, EventReachesEveryRegisteredComponentOfTheObjectOnly) {
    AddReceiver(object, "first");
    AddReceiver(object, "second");
    auto& elsewhere = world.CreateObject("elsewhere");
    AddReceiver(elsewhere, "other");
    h.Step();  // awake already ran at AddComponent; a frame starts everything
    log.clear();
    animator.Play("Cured");
    // An event at time 0 belongs to a state entered at its start, so CureStarted is raised by the
    // first Advance. The calls follow the order of registration.
    animator.Advance(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"first:started", "second:started"}));
    log.clear();
    // 0.5 + 0.5 lands exactly on the event at one second, and an event on the end of the step is
    // included.
    animator.Advance(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"first:end", "second:end"}));
    log.clear();
    animator.Advance(1.0f);  // a state that does not loop raises its events once
    EXPECT_TRUE(log.empty());
}

TEST_F(AnimatorTest, EventsFromAStartedMidwayStateAndLoopingPasses) {
    AddReceiver(object, "r");
    animator.Play("Cured", 0.5f);
    // From 0.5 the step crosses the event at one second, the end of the state, so it is raised
    // even though the step is longer than what was left.
    animator.Advance(0.75f);
    EXPECT_EQ(log, std::vector<std::string>{"r:end"});  // the start event lies before the entry point
    log.clear();
    animator.Play("Idle");
    // Idle loops every second with its tick at 0.5. The three steps end at 0.75, 1.75 and 2.0, so
    // they cross 0.5 and 1.5: two ticks, the second in a step that wraps around.
    animator.Advance(0.75f);
    animator.Advance(1.0f);
    animator.Advance(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"r:tick", "r:tick"}));
}

TEST_F(AnimatorTest, DestroyedReceiverIsSkippedAndMissingReceiverLoggedOnce) {
    auto& gone = AddReceiver(object, "gone");
    AddReceiver(object, "kept");
    // The destroyed component never unregisters itself in this test; the table has to leave it out
    // and still call the one that remains.
    world.DestroyImmediate(gone);
    animator.Play("Hidden");
    animator.Advance(0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"kept:hidden"});
    Animator& bare = world.CreateObject("bare").AddComponent<Animator>();
    bare.SetController(AnimatorController::FromJsonText(kScreen, "screen.json"));
    bare.Play("Hidden");
    bare.Advance(0.5f);
    // The same event is raised a second time without a receiver, but the complaint must not be
    // repeated.
    bare.Play("Hidden");
    bare.Advance(0.5f);
    int lines = 0;
    // Each comparison adds 1 for a matching line and 0 otherwise.
    for (const auto& l : h.Logs().Lines()) lines += l.text.find("'OnHidden' on 'bare' has no receiver") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(AnimatorTest, RunsInFramesScaledOrUnscaled) {
    world.SetTimeScale(0.0f);
    Animator& real = world.CreateObject("button").AddComponent<Animator>();
    real.SetController(AnimatorController::FromJsonText(kScreen, "screen.json"));
    real.SetUnscaledTime(true);
    // Two frames of 0.25 seconds make half of the one-second Idle state for the unscaled animator,
    // while the fixture's animator stands still at time scale 0.
    h.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(real.NormalizedTime(), 0.5f);
}

TEST(AnimationEventsTable, ChangesDuringInvokeFollowTheirRule) {
    Testing::Harness h;
    auto& o = h.GetWorld().CreateObject("o");
    std::vector<std::string> log;
    struct A : Component {
        std::vector<std::string>* log;
        Component* other = nullptr;
        void Fire() {
            log->push_back("a");
            auto& events = AnimationEvents::On(GetGameObject());
            // B is registered after A and has not been called yet when A removes it, so the
            // running dispatch must notice the change.
            events.Unregister(*other);                       // another: not called later in this dispatch
            // A new operation for the same component and name takes the place of the old one
            // instead of adding a second entry.
            events.Register("go", *this, &A::Again);         // self replaced: from the next dispatch
        }
        void Again() { log->push_back("a2"); }
    };
    struct B : Component {
        std::vector<std::string>* log;
        void Fire() { log->push_back("b"); }
    };
    auto& a = o.AddComponent<A>();
    auto& b = o.AddComponent<B>();
    a.log = &log;
    b.log = &log;
    a.other = &b;
    auto& events = AnimationEvents::On(o);
    events.Register("go", a, &A::Fire);
    events.Register("go", b, &B::Fire);
    events.Register("go", a, &A::Fire);  // same pair again: still once
    // Invoke returns how many operations it called. The first dispatch runs A::Fire alone, B being
    // gone by its turn, and the second runs only A::Again.
    EXPECT_EQ(events.Invoke("go"), 1);
    EXPECT_EQ(events.Invoke("go"), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a2"}));
    // Asking again returns the same table, so receivers on one object share their registrations.
    EXPECT_EQ(&AnimationEvents::On(o), &events);
}

TEST(AnimatorControllerData, FaultsAreLoggedWithTheFileAndGiveNothing) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Without a depth limit, a parser that recurses could run out of stack on 100000 nested lists.
    // The string must outlive the table below, which keeps only a pointer to its characters.
    const std::string deep = R"({"states": [{"name": "A", "events": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}";
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"states": []})", "no states"},
        {R"({"states": [{"name": "A", "length": 0}]})", "positive length"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})", "unknown state 'B'"},
        {R"({"parameters": [{"name": "p", "type": "Bool"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "p", "mode": "Greater"}]}]})",
         "takes If or IfNot"},
        {R"({"parameters": [{"name": "p", "type": "Colour"}], "states": [{"name": "A"}]})", "unknown type 'Colour'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "neither conditions nor an exit time"},
        {R"({"states": "A"})", "'states' is not a list"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "F"}]}]})", "lies after the end"},
        {deep.c_str(), "nested deeper than"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so that an earlier message cannot satisfy a later check.
        LogCapture logs;
        EXPECT_EQ(AnimatorController::FromJsonText(c.text, "bad.json"), nullptr) << c.text;
        EXPECT_TRUE(logs.Contains("bad.json", LogLevel::Error)) << c.text;
        EXPECT_TRUE(logs.Contains(c.fault, LogLevel::Error)) << c.text;
    }
}

}  // namespace

// An event operation may destroy the animator's object at once; the rest of the step leaves it alone.
TEST(AnimatorEvents, AnOperationMayDestroyTheAnimatorsObjectAtOnce) {
    struct Destroyer : Component {
        int* calls = nullptr;
        void Awake() override { AnimationEvents::On(GetGameObject()).Register("Tick", *this, &Destroyer::Tick); }
        void Tick() {
            // Counts before destroying, because this component goes away with its object. The
            // counter belongs to the test and outlives both.
            ++*calls;
            GetWorld().DestroyImmediate(GetGameObject());
        }
    };
    // With one receiver the object dies in the last call of the dispatch. With two, another
    // receiver is still waiting and must not be called, so the count is 1 either way.
    for (int receivers : {1, 2}) {
        Testing::Harness h;
        World& world = h.GetWorld();
        GameObject& object = world.CreateObject("screen");
        Animator& animator = object.AddComponent<Animator>();
        animator.SetController(AnimatorController::FromJsonText(kScreen, "screen.json"));
        int calls = 0;
        for (int i = 0; i < receivers; ++i) object.AddComponent<Destroyer>().calls = &calls;
        // Taken while the object is alive. After the steps the plain references to the object and
        // the animator must not be used, and only this handle can tell that the object is gone.
        const Ref<GameObject> ref = object.SelfRef();
        h.Step(3, 0.25f);  // the tick at 0.5 s
        EXPECT_FALSE(ref.Alive());
        EXPECT_EQ(calls, 1) << receivers << " receivers";
        // Later frames must also run without the destroyed animator.
        h.Step(2, 0.25f);
    }
}
