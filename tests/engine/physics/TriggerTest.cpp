/*
 * Checks when 2D trigger pairs begin, continue and end, and who is told. Scenes are built from
 * boxes that each carry a listener writing to one shared list, so the list shows both what each
 * side heard and in which order across objects. A test moves, disables or destroys something,
 * steps the world where needed, then takes and empties the list. Enters and stays come from fixed
 * steps, whereas switching a collider off sends the exit at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerListener2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

// Writes "<object>:<kind>:<other object>" for each trigger call.
class TriggerLog : public Component, public ITriggerListener2D {
public:
    // Keeps a reference, so the list must outlive the component.
    explicit TriggerLog(std::vector<std::string>& lines) : lines_(lines) {}
    void OnTriggerEnter2D(Collider2D& other) override { Add("enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Add("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Add("exit", other); }

private:
    // Asks the other collider for its object's name, so an exit must arrive while that object
    // still exists.
    void Add(const char* kind, Collider2D& other) {
        lines_.push_back(GetGameObject().Name() + ":" + kind + ":" + other.GetGameObject().Name());
    }
    std::vector<std::string>& lines_;
};

using Lines = std::vector<std::string>;

// One frame of exactly one fixed step.
constexpr float kStep = 0.02f;

struct Scene2D {
    // Before the harness: the world's tear-down ends every pair and the listeners still write here.
    Lines lines;
    Testing::Harness h;
    World& w = h.GetWorld();

    // A body is kinematic, so gravity does not disturb the places a test sets. Each box gets its
    // own log, hence an enter normally leaves two lines, one per side.
    GameObject& Box(const char* name, Vec2 at, Vec2 size, bool trigger, bool body) {
        GameObject& o = w.CreateObject(name);
        o.GetTransform().SetPosition({at, 0.0f});
        if (body) o.AddComponent<Rigidbody2D>().SetType(BodyType2D::Kinematic);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        o.AddComponent<TriggerLog>(lines);
        return o;
    }
    void Step(int frames = 1) { h.Step(frames, kStep); }
    // Swapping empties the shared list, so the next check sees only calls made since this one.
    Lines Take() {
        Lines out;
        out.swap(lines);
        return out;
    }
};

}  // namespace

TEST(Trigger, EnterStayExitAcrossFixedSteps) {
    Scene2D s;
    s.Box("gate", {100, 100}, {50, 50}, true, false);
    GameObject& car = s.Box("car", {300, 100}, {20, 20}, false, true);
    s.Step();
    EXPECT_TRUE(s.Take().empty());

    car.GetTransform().SetPosition({110, 100, 0});
    s.Step();
    // The gate was created first and is told first.
    EXPECT_EQ(s.Take(), (Lines{"gate:enter:car", "car:enter:gate"}));
    s.Step(2);
    // One stay per side and step; the step that sent the enter sent no stay.
    EXPECT_EQ(s.Take(), (Lines{"gate:stay:car", "car:stay:gate", "gate:stay:car", "car:stay:gate"}));

    car.GetTransform().SetPosition({300, 100, 0});
    s.Step();
    EXPECT_EQ(s.Take(), (Lines{"gate:exit:car", "car:exit:gate"}));
    s.Step();
    EXPECT_TRUE(s.Take().empty());
    EXPECT_EQ(Physics2D::Find(s.w)->TriggerPairCount(), 0u);
}

TEST(Trigger, NothingHappensWithoutAFixedStep) {
    Scene2D s;
    s.Box("gate", {100, 100}, {50, 50}, true, false);
    GameObject& car = s.Box("car", {300, 100}, {20, 20}, false, true);
    s.Step();
    // At time scale 0 the frames run but no fixed step does, so the overlap goes unnoticed.
    s.w.SetTimeScale(0.0f);
    car.GetTransform().SetPosition({100, 100, 0});
    s.Step(3);
    EXPECT_TRUE(s.Take().empty());
    // In and out again between two steps: never seen.
    s.w.SetTimeScale(1.0f);
    car.GetTransform().SetPosition({300, 100, 0});
    s.Step();
    EXPECT_TRUE(s.Take().empty());
}

TEST(Trigger, EdgesTouchingCountAsOverlap) {
    Scene2D s;
    s.Box("gate", {100, 100}, {50, 50}, true, false);  // right edge at 125
    GameObject& car = s.Box("car", {135.5f, 100}, {20, 20}, false, true);  // left edge at 125.5
    s.Step();
    EXPECT_TRUE(s.Take().empty());
    car.GetTransform().SetPosition({135, 100, 0});  // left edge at 125
    s.Step();
    EXPECT_EQ(s.Take(), (Lines{"gate:enter:car", "car:enter:gate"}));
}

TEST(Trigger, WhichPairsReport) {
    struct Case {
        const char* name;
        bool aTrigger, aBody, bTrigger, bBody;
        bool reports;
    };
    // A pair reports when at least one side is a trigger and at least one has a body. Two static
    // triggers fail the second condition, two solids with bodies the first.
    const Case cases[] = {
        {"static trigger, kinematic solid", true, false, false, true, true},
        {"kinematic trigger, static solid", true, true, false, false, true},
        {"two kinematic triggers", true, true, true, true, true},
        {"two static triggers", true, false, true, false, false},
        {"static trigger, static solid", true, false, false, false, false},
        {"two solids with bodies", false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene2D s;
        s.Box("a", {100, 100}, {50, 50}, c.aTrigger, c.aBody);
        s.Box("b", {110, 100}, {20, 20}, c.bTrigger, c.bBody);
        s.Step();
        EXPECT_EQ(!s.Take().empty(), c.reports);
    }
}

TEST(Trigger, CollidersOnOneBodyNeverPair) {
    Scene2D s;
    GameObject& o = s.Box("car", {100, 100}, {50, 50}, true, true);
    // The circle lies inside the trigger box and shares its body; that alone keeps them from
    // pairing.
    o.AddComponent<CircleCollider2D>().SetRadius(10);
    s.Step(2);
    EXPECT_TRUE(s.Take().empty());
}

TEST(Trigger, DisablingOrDestroyingEndsThePairAtOnce) {
    Scene2D s;
    GameObject& gate = s.Box("gate", {100, 100}, {50, 50}, true, false);
    GameObject& car = s.Box("car", {100, 100}, {20, 20}, false, true);
    s.Step();
    s.Take();

    // Disabled between frames: both sides hear the exit before any further step.
    gate.GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(s.Take(), (Lines{"gate:exit:car", "car:exit:gate"}));
    s.Step();
    EXPECT_TRUE(s.Take().empty());
    gate.GetComponent<BoxCollider2D>()->SetEnabled(true);
    // Switching back on starts a new pair: an enter on the next step, not a stay.
    s.Step();
    EXPECT_EQ(s.Take(), (Lines{"gate:enter:car", "car:enter:gate"}));

    // Destroyed: the exit comes at the end of the frame, while the collider still answers.
    s.w.Destroy(car);
    // Destroy does not act at once; the exit waits for the end of the next frame.
    EXPECT_TRUE(s.Take().empty());
    s.Step();
    const Lines lines = s.Take();
    // The frame's step may add stays before the exit, so only the last two lines are compared;
    // this size check keeps end() - 2 valid.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"gate:exit:car", "car:exit:gate"}));
    EXPECT_EQ(Physics2D::Find(s.w)->TriggerPairCount(), 0u);
}

TEST(Trigger, DeactivatingTheObjectSendsOneExit) {
    Scene2D s;
    s.Box("gate", {100, 100}, {50, 50}, true, false);
    GameObject& car = s.Box("car", {100, 100}, {20, 20}, false, true);
    s.Step();
    s.Take();
    car.SetActive(false);
    const Lines lines = s.Take();
    // Deactivation takes the collider and the listener on the car together; the gate must still
    // hear exactly one exit.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "gate:exit:car"), 1);
    s.Step();
    EXPECT_TRUE(s.Take().empty());
}

namespace {
// Destroys whatever it enters, at once.
class Crusher : public Component, public ITriggerListener2D {
public:
    std::vector<std::string> exits;
    // The object is gone before this returns, in the middle of the step's trigger calls.
    void OnTriggerEnter2D(Collider2D& other) override { GetWorld().DestroyImmediate(other.GetGameObject()); }
    void OnTriggerExit2D(Collider2D& other) override { exits.push_back(other.GetGameObject().Name()); }
};
}  // namespace

TEST(Trigger, AListenerMayDestroyTheOtherSide) {
    Scene2D s;
    GameObject& press = s.Box("press", {100, 100}, {200, 200}, true, false);
    auto& crusher = press.AddComponent<Crusher>();
    s.Box("can1", {90, 100}, {10, 10}, false, true);
    s.Box("can2", {110, 100}, {10, 10}, false, true);
    s.Step();
    // Both cans overlap the press in the same step, so the second enter has to survive the removal
    // of the first can and its pair.
    EXPECT_EQ(crusher.exits, (std::vector<std::string>{"can1", "can2"}));
    EXPECT_EQ(s.w.FindObject("can1"), nullptr);
    EXPECT_EQ(s.w.FindObject("can2"), nullptr);
    EXPECT_EQ(Physics2D::Find(s.w)->TriggerPairCount(), 0u);
    s.Step();
}

namespace {
// Switches off the collider it enters.
class Switch : public Component, public ITriggerListener2D {
public:
    void OnTriggerEnter2D(Collider2D& other) override { other.SetEnabled(false); }
};
}  // namespace

TEST(Trigger, ASideThatNeverHeardTheEnterHearsNoExit) {
    Scene2D s;
    GameObject& gate = s.Box("gate", {100, 100}, {50, 50}, true, false);  // created first: hears first
    // Added after the log, which has to write its enter line before the disabling here sends the
    // exit.
    gate.AddComponent<Switch>();
    s.Box("car", {100, 100}, {20, 20}, false, true);
    s.Step();
    // The car's turn would come second. By then its collider is off and the pair over, so it gets
    // neither enter nor exit.
    EXPECT_EQ(s.Take(), (Lines{"gate:enter:car", "gate:exit:car"}));
}
