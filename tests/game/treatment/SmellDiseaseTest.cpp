// The bad-breath cloud on a tooth in the treatment scene: it dodges only a tool that
// can cure it, its jump lasts distance / speed, it dodges again on landing only
// while the tool is still over its place, and through the room's camera it lands inside its look.

#include <cmath>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/Screen.h"
#include "game/treatment/scene/places/ToothView.h"
#include "game/treatment/scene/receivers/SmellDisease.h"
#include "game/treatment/tools/ToolView.h"
#include "tests/game/treatment/MouthFixture.h"
#include "tests/game/treatment/TreatmentFixture.h"

using namespace QuenbyKids::Molari;
using namespace QuenbyKids::Molari::UI::Views;

namespace {

// Drives one bad-breath cloud by hand: a tooth and the cloud's look are built from templates, a
// tool's enter and exit are dispatched straight to the tooth, and the clock is stepped to instants
// picked around the cloud's wait and its jump. MakeSmell leaves the tooth in `place` and the tool
// in `tool`, and the tests steer the cloud through those two. The cloud starts at the centre of
// its look, (120, 120) of 240 x 240, so any other position means that it has jumped.
class AnswerTool final : public ToolView {
public:
    bool CanInteract(IInteractionReciever&) const override { return cures; }
    bool CanInteractWithAny(const Places&) const override { return cures; }
    // Gives an empty list and true whatever `cures` says, so the flag acts through the two other
    // answers alone.
    bool GetInteractiblePlaces(const Places&, Places& out) const override {
        out.clear();
        return true;
    }
    // Read at the time of each question, so a test can clear it after MakeSmell as long as it does
    // so before the enter.
    bool cures = true;
};

class SmellDiseaseTest : public TreatmentFixture {
protected:
    // The physics components are registered before any template is instantiated, because the
    // tooth's template names BoxCollider2D by its type string.
    SmellDiseaseTest() {
        Engine::RegisterPhysicsComponents(components);
        components.Add<AnswerTool>("AnswerTool");
        SetPatient("bear", "Bear");
        PackPatient("bear", "Bear");
        MakeScene({StepTypes::CURE});
    }

    // A tooth at (400, 300) with the cloud's look on its receiver; wait and jump fixed.
    SmellDisease& MakeSmell(float distance, float speed) {
        // DiseaseChild is spliced in as the tooth's child, and `_diseaseContainer` refers to that
        // child by the name "Disease"; this is the receiver the cloud is later initialised with.
        auto tooth = std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(
            R"({"name": "Tooth", "rect": {"sizeDelta": [72, 92]}, "components": [{"type": "BoxCollider2D", "fields": {"size": [72, 92]}},
              {"type": "ToothView", "fields": {"_diseaseContainer": "Disease", "_highlightAnchor": "."}}], "children": [)" + DiseaseChild("") + "]}",
            "Tooth", "Tooth.template.json"));
        Engine::GameObject* toothObject = content->Instantiate(*tooth, nullptr);
        toothObject->GetTransform().SetPosition({400, 300, 0});
        place = toothObject->GetComponent<ToothView>();
        place->SetDisease(std::make_shared<TestStage>("bad_breath"), Context());
        // Minimum and maximum get the same text, for example "2.000000" for both distances, so a
        // random pick between them has one outcome and the tests can count on exact times.
        const std::string d = std::to_string(distance), v = std::to_string(speed);
        auto look = std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(
            R"({"name": "SmellLook", "rect": {"sizeDelta": [240, 240]}, "components": [{"type": "SmellDisease", "fields": {"_smell": "Smell",
              "_minAwaitTime": 0.5, "_maxAwaitTime": 0.5, "_minDistanceToRun": )" + d + R"(, "_maxDistanceToRun": )" + d +
                R"(, "_minSpeed": )" + v + R"(, "_maxSpeed": )" + v + R"(}}],
              "children": [{"name": "Smell", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [90, 90], "anchoredPosition": [120, 120]},
                "components": [{"type": "AnimatedDisease"}]}]})",
            "SmellLook", "SmellLook.template.json"));
        Engine::GameObject* lookObject = content->Instantiate(*look, nullptr);
        auto* smell = lookObject->GetComponent<SmellDisease>();
        // The cloud is given the receiver and the context but no tool; the tool reaches it by way
        // of the context, where it is stored below, before a test dispatches an enter.
        smell->Init(place->Container(), Context());
        auto& toolObject = world().CreateObject("Tool");
        tool = &toolObject.AddComponent<AnswerTool>();
        Context()->StoreCurrentToolView(tool);
        return *smell;
    }
    // The cloud is anchored at (0, 0) of its look, so this position counts from the look's corner
    // and lies inside while both parts are from 0 to 240.
    Engine::Vec2 CloudAt(SmellDisease& smell) { return smell.Smell()->RectTransform().AnchoredPosition(); }

    ToothView* place = nullptr;
    AnswerTool* tool = nullptr;
};

TEST_F(SmellDiseaseTest, AToolThatCannotCureItLeavesTheCloudWhereItIs) {
    SmellDisease& smell = MakeSmell(2, 2);
    tool->cures = false;
    EXPECT_FALSE(place->Collider()->Enabled());
    place->DispatchToolEnter(place->Container());
    EXPECT_TRUE(smell.IsToolOverDisease());
    // Three seconds is twice what a wait of 0.5 s and a jump of 2 / 2 = 1 s would take, so a dodge
    // would have shown by now.
    harness.StepSeconds(3.0f);
    EXPECT_FALSE(smell.IsRunning());
    EXPECT_FLOAT_EQ(CloudAt(smell).x, 120.0f);
    EXPECT_FLOAT_EQ(CloudAt(smell).y, 120.0f);
}

TEST_F(SmellDiseaseTest, AJumpAtHalfSizeLastsDistanceOverSpeed) {
    struct Case {
        float distance, speed, seconds;
    };
    // Both cases have the same product of distance and speed, 4, but quotients of 4 s and 1 s, so
    // a jump timed by multiplying would fail the second.
    for (const Case c : {Case{4, 1, 4}, Case{2, 2, 1}}) {
        SCOPED_TRACE(c.seconds);
        SmellDisease& smell = MakeSmell(c.distance, c.speed);
        place->DispatchToolEnter(place->Container());
        place->DispatchToolExit(place->Container());  // so it lands once and stays
        // At 0.55 s the 0.5 s wait is over and the jump is 0.05 s old. The exit above has not
        // called it off: one enter is enough for one jump.
        harness.StepSeconds(0.55f);
        EXPECT_TRUE(smell.IsRunning());
        EXPECT_FLOAT_EQ(smell.Smell()->RectTransform().LocalScale().x, 0.5f);
        // For the 1 s jump, which ends at 1.5 s, this stops at 0.55 + 0.85 = 1.40 s, still in the
        // air; the next 0.2 s leads to 1.60 s, just after the landing. The 4 s jump is bracketed
        // alike, at 4.40 and 4.60 s.
        harness.StepSeconds(c.seconds - 0.15f);
        EXPECT_TRUE(smell.IsRunning());
        harness.StepSeconds(0.2f);
        EXPECT_FALSE(smell.IsRunning());
        EXPECT_FLOAT_EQ(smell.Smell()->RectTransform().LocalScale().x, 1.0f);
        const Engine::Vec2 landed = CloudAt(smell);
        EXPECT_FALSE(landed.x == 120.0f && landed.y == 120.0f);
        harness.StepSeconds(2.0f);
        EXPECT_FLOAT_EQ(CloudAt(smell).x, landed.x);  // no tool over it: no second jump
        // The next case builds its own tooth and look, so these are destroyed and a frame is run
        // before it starts.
        world().Destroy(smell.GetGameObject());
        world().Destroy(place->GetGameObject());
        harness.Step();
    }
}

TEST_F(SmellDiseaseTest, StillOverThePlaceOnLandingItDodgesAgainButEnteringAgainMidJumpStartsNoSecond) {
    SmellDisease& smell = MakeSmell(2, 2);
    place->DispatchToolEnter(place->Container());
    harness.StepSeconds(0.6f);
    ASSERT_TRUE(smell.IsRunning());
    place->DispatchToolEnter(place->Container());  // a second enter mid-jump
    // The clock is now at 1.6 s: the first jump ran from 0.5 to 1.5 s and the next one is due at
    // 2.0 s, so the position read here is a resting place.
    harness.StepSeconds(1.0f);
    const Engine::Vec2 first = CloudAt(smell);
    EXPECT_TRUE(smell.IsRunning());  // waiting for the next jump
    // This leads to 3.2 s, after the second jump (2.0 to 3.0 s) and before a third could start at
    // 3.5 s, so again the cloud is at rest when it is read.
    harness.StepSeconds(1.6f);
    const Engine::Vec2 second = CloudAt(smell);
    EXPECT_FALSE(first.x == second.x && first.y == second.y);
}

TEST_F(SmellDiseaseTest, ThroughTheRoomsCameraAJumpLandsInsideTheLookAtTheTurnedDistance) {
    // As the shipped room has it: size 5 at the origin, on a 1280 x 720 screen.
    world().GetScreen().SetSize(1280, 720);
    Engine::GameObject& cameraObject = world().CreateObject("Main Camera");
    cameraObject.SetTag(Engine::Camera::kMainCameraTag);
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Engine::Camera>().SetOrthographicSize(5);
    // Capturing starts before the cloud is made, so a complaint about the camera during its set-up
    // would be caught as well as one during the jump.
    Engine::LogCapture logs;

    SmellDisease& smell = MakeSmell(2, 2);
    place->DispatchToolEnter(place->Container());
    place->DispatchToolExit(place->Container());
    // 1.7 s covers the wait and the jump, 1.5 s together, and the exit above keeps a second jump
    // from starting.
    harness.StepSeconds(1.7f);
    ASSERT_FALSE(smell.IsRunning());
    EXPECT_FALSE(logs.Contains("no main camera"));

    // Back from the look's 240 x 240 into the camera's view: the turned vector is D long.
    const Engine::Vec2 landed = CloudAt(smell);
    EXPECT_GE(landed.x, 0.0f);
    EXPECT_LE(landed.x, 240.0f);
    EXPECT_GE(landed.y, 0.0f);
    EXPECT_LE(landed.y, 240.0f);
    const float aspect = 1280.0f / 720.0f;
    // An orthographic size of 5 makes the view 10 high and 10 x 16 / 9 = 17.78 wide, and the
    // look's centre maps to (0, 0), where the jump began. A jump of 2 straight up would land 48
    // above the centre in the look, one straight sideways about 27 beside it; both come back here
    // as a length of 2.
    const float rx = (landed.x / 240.0f - 0.5f) * 10.0f * aspect, ry = (landed.y / 240.0f - 0.5f) * 10.0f;
    EXPECT_NEAR(std::hypot(rx, ry), 2.0f, 0.01f) << landed.x << ", " << landed.y;
}

}  // namespace
