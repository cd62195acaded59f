// The observe step on a loaded mouth of three teeth and a cheek, with the magnifier moved
// by a finger over the teeth: a second reveals a tooth and 0.9 s does not, moving straight
// between teeth exits the first, the step ends with the last tooth and shows the cheek.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Image.h"
#include "game/treatment/scene/mouth/MouthView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/steps/ObserveStepView.h"
#include "game/treatment/steps/ObserveTool.h"
#include "tests/game/treatment/MouthFixture.h"
#include "tests/game/treatment/TreatmentFixture.h"

namespace {

using namespace QuenbyKids::Molari;
using UI::Views::IInteractionRecieverPlace;
using UI::Views::ObserveStepView;
using UI::Views::ObserveTool;

// Builds the JSON for one mouth object, with a collider as large as its rect. The text in extra is
// pasted straight after the _diseaseContainer value, so it has to be empty or start with a comma.
// The name goes in unescaped and doubles as the path prefix: Tooth_1 gives "Tooth_1/Disease".
std::string Place(const std::string& name, const std::string& type, const std::string& extra) {
    return R"({"name": ")" + name + R"(", "rect": {"sizeDelta": [72, 92]}, "components": [{"type": "Image"},
        {"type": "BoxCollider2D", "fields": {"size": [72, 92]}},
        {"type": ")" + type + R"(", "fields": {"_diseaseContainer": ")" + name + R"(/Disease")" + extra + "}}], \"children\": [" +
           DiseaseChild(name) + "]}";
}

// Each tooth is followed by a comma and the cheek, added last, by none, so a further place has to
// go before the cheek for the children list to stay valid JSON.
std::string MouthTemplate() {
    std::string children;
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "Tooth_" + std::to_string(i);
        // Both fields name the tooth's own object, so the image that the step recolours is the one
        // Observed reads.
        children += Place(name, "ToothView", R"(, "_highlightAnchor": ")" + name + R"(", "_image": ")" + name + "\"") + ", ";
    }
    children += Place("Cheek_1", "CheekPointView", "");
    return R"({"rect": {"sizeDelta": [1280, 720]}, "components": [{"type": "MouthView", "fields": {"_highlightTemplate": {"asset": "Highlight"}}}],
        "children": [)" + children + "]}";
}

class ObserveStepTest : public TreatmentFixture {
protected:
    ObserveStepTest() {
        // The mouth's JSON names BoxCollider2D, so the physics components are registered before
        // the mouth is packed and the scene is made.
        Engine::RegisterPhysicsComponents(components);
        SetPatient("bear", "Bear", {StepTypes::OBSERVE});
        PackBear(MouthTemplate());
        MakeStepScene("ObserveScene", R"({"name": "Loupe", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "ObserveTool", "fields": {"_thisAppearance": "Loupe/Skin"}}],
             "children": [{"name": "Skin", "rect": {"sizeDelta": [100, 100]},
               "components": [{"type": "ToolAppearanceView", "fields": {"_snapPoint": "Loupe/Skin/SnapPoint"}}],
               "children": [{"name": "SnapPoint", "rect": {"sizeDelta": [0, 0]}}]}]},
            {"name": "ObserveStep", "active": false, "components": [{"type": "QuenbyKids.Molari.UI.Views.ObserveStepView",
              "fields": {"_observeTool": "Loupe"}}]})");
        step = root->Find("ObserveStep")->GetComponent<ObserveStepView>();
        loupe = root->Find("Loupe")->GetComponent<ObserveTool>();
        mouth = View()->MouthObject()->GetComponent<UI::Views::MouthView>();
        mouth->SetupDiseasePlaces();
        // Teeth side by side at x = 200, 272, 344 (touching), y = 200.
        for (int i = 1; i <= 3; ++i) {
            auto* tooth = mouth->GetGameObject().Find("Tooth_" + std::to_string(i));
            // The step of 72 equals the collider width, which leaves no gap between neighbours: a
            // move from 200 to 272 goes from one tooth directly to the next.
            tooth->GetTransform().SetPosition({200.0f + 72.0f * (i - 1), 200.0f, 0.0f});
            auto* place = tooth->GetComponent<IInteractionRecieverPlace>();
            teeth.push_back(place);
            // The index is captured by value because the listener outlives the loop. All teeth
            // write to one log, so the order of an exit and the following enter can be checked.
            place->OnToolEnter().AddListener([this, i](UI::Views::IInteractionReciever*) { log.push_back("enter " + std::to_string(i)); });
            place->OnToolExit().AddListener([this, i](UI::Views::IInteractionReciever*) { log.push_back("exit " + std::to_string(i)); });
        }
        CheekImage()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});  // hidden, as a hidden disease is
        step->Init(nullptr);
        // The listeners are in place before Toggle(true) starts the step, so no event can be
        // missed. Counting the ends, instead of setting a flag, would show a second one.
        step->OnStepEnd().AddListener([this] { ++ends; });
        step->Toggle(true);
    }
    // The finger that puts the loupe's working point at (x, 200).
    void MoveTo(float x) {
        auto& input = world().GetInput();
        const Engine::Vec2 at{x + 50.0f, 150.0f};
        // The first call puts the finger down and begins the drag, and later calls move that same
        // finger. It is not lifted in between, so a test is one long drag. For x = 200 the finger
        // is at (250, 150), 50 away on both axes from the working point.
        if (input.TouchCount() == 0) {
            input.BeginTouch(0, at);
            loupe->OnBeginDrag();
        } else {
            input.MoveTouch(0, at);
        }
        loupe->OnDrag();
    }
    Engine::Image* CheekImage() const { return mouth->GetGameObject().Find("Cheek_1/Disease/Image")->GetComponent<Engine::Image>(); }
    // Reads the tooth's red channel, which becomes exactly 1 when the tooth is revealed. The first
    // test checks that it differs from 1 beforehand.
    bool Observed(int i) const {
        auto* image = mouth->GetGameObject().Find("Tooth_" + std::to_string(i))->GetComponent<Engine::Image>();
        return image->GetColor().r == 1.0f;
    }

    ObserveStepView* step = nullptr;
    ObserveTool* loupe = nullptr;
    UI::Views::MouthView* mouth = nullptr;
    std::vector<IInteractionRecieverPlace*> teeth;
    std::vector<std::string> log;
    int ends = 0;
};

TEST_F(ObserveStepTest, ASecondRevealsAToothAndTheLastOneEndsTheStepShowingTheCheek) {
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Observed(i)) << "unexamined at the start";
    MoveTo(200);
    harness.StepSeconds(0.9f);
    EXPECT_FALSE(Observed(1)) << "0.9 s reveals nothing";
    // 0.9 and 0.15 add up to 1.05 s without a move, just past the second.
    harness.StepSeconds(0.15f);
    EXPECT_TRUE(Observed(1));
    EXPECT_EQ(step->FoundCount(), 1u);

    MoveTo(272);  // straight onto the next tooth
    EXPECT_EQ(log, (std::vector<std::string>{"enter 1", "exit 1", "enter 2"}));
    harness.StepSeconds(1.1f);
    // Tooth 1 is already found, so a second full stay leaves the count at 2, for teeth 1 and 2,
    // and does not end the step.
    MoveTo(200);  // again: counts once
    harness.StepSeconds(1.1f);
    EXPECT_EQ(step->FoundCount(), 2u);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(CheekImage()->GetColor().a, 0.0f) << "the cheek is left alone until the end";
    MoveTo(344);
    harness.StepSeconds(1.1f);
    EXPECT_TRUE(Observed(3));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(CheekImage()->GetColor().a, 1.0f) << "other places show their diseases at the end";
}

TEST_F(ObserveStepTest, LeavingEarlyRestartsTheTime) {
    MoveTo(200);
    harness.StepSeconds(0.6f);
    MoveTo(900);  // off every tooth
    EXPECT_EQ(log.back(), "exit 1");
    MoveTo(200);
    // The two stays total 1.2 s, so a tooth still hidden here shows that the first 0.6 s was
    // dropped. The next 0.5 s brings the second stay alone to 1.1 s.
    harness.StepSeconds(0.6f);
    EXPECT_FALSE(Observed(1));
    harness.StepSeconds(0.5f);
    EXPECT_TRUE(Observed(1));
}

}  // namespace
