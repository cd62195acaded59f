// The clean-teeth step on a loaded mouth of three teeth and a cheek: a second on each
// distinct tooth ends it, the same tooth twice counts once, leaving early restarts the
// time, and the cheek's disease stays hidden.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsComponents.h"
#include "engine/input/Input.h"
#include "game/treatment/cleanroom/CleanTool.h"
#include "game/treatment/scene/mouth/MouthView.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/scene/places/ToothView.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/steps/CleanStepView.h"
#include "tests/game/treatment/MouthFixture.h"
#include "tests/game/treatment/TreatmentFixture.h"

namespace {

using namespace QuenbyKids::Molari;
using UI::Views::CleanStepView;
using UI::Views::CleanTool;
using UI::Views::IInteractionRecieverPlace;

// Writes one place of the mouth as JSON, with its disease under name/Disease. The extra text is
// pasted into the open fields object as it is, so it is either empty or starts with a comma, as
// the tooth's does.
std::string Place(const std::string& name, const std::string& type, const std::string& extra) {
    return R"({"name": ")" + name + R"(", "rect": {"sizeDelta": [72, 92]}, "components": [{"type": "BoxCollider2D"},
        {"type": ")" + type + R"(", "fields": {"_diseaseContainer": ")" + name + R"(/Disease")" + extra + "}}], \"children\": [" +
           DiseaseChild(name) + "]}";
}

std::string MouthTemplate() {
    std::string children;
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "Tooth_" + std::to_string(i);
        std::string tooth = Place(name, "ToothView", R"(, "_highlightAnchor": ")" + name + R"(", "_dirtyPlace": ")" + name + R"(/Dirt")");
        // The search text is 13 characters long, so the Dirt child lands right behind the opening
        // bracket and before the disease, which is why it ends in a comma. The text has to match
        // what Place writes to the character.
        tooth.insert(tooth.find("\"children\": [") + 13,
                     R"({"name": "Dirt", "components": [{"type": "Image", "enabled": false}, {"type": "DirtView"}]}, )");
        // The trailing comma holds because the cheek always follows.
        children += tooth + ", ";
    }
    children += Place("Cheek_1", "CheekPointView", "");
    return R"({"rect": {"sizeDelta": [1280, 720]}, "components": [{"type": "MouthView", "fields": {"_highlightTemplate": {"asset": "Highlight"}}}],
        "children": [)" + children + "]}";
}

// Holds a mouth, a brush and the step, set up so that a test starts with the brush already in the
// hand and the step running.
class CleanStepTest : public TreatmentFixture {
protected:
    CleanStepTest() {
        Engine::RegisterPhysicsComponents(components);
        SetBear({}, {StepTypes::CLEAN_TEETH});
        PackBear(MouthTemplate());
        MakeStepScene("CleanScene", R"({"name": "Brush", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "CleanTool", "fields": {"_thisAppearance": "Brush/Skin"}}],
             "children": [{"name": "Skin", "rect": {"sizeDelta": [100, 100]},
               "components": [{"type": "ToolAppearanceView", "fields": {"_snapPoint": "Brush/Skin/SnapPoint"}}],
               "children": [{"name": "SnapPoint", "rect": {"sizeDelta": [0, 0]}}]}]},
            {"name": "CleanStep", "active": false, "components": [{"type": "QuenbyKids.Molari.UI.Views.CleanStepView",
              "fields": {"_cleanTool": "Brush"}}]})");
        step = root->Find("CleanStep")->GetComponent<CleanStepView>();
        brush = root->Find("Brush")->GetComponent<CleanTool>();
        auto* mouth = View()->MouthObject()->GetComponent<UI::Views::MouthView>();
        // The places are collected after the mouth has set them up; whichever is not a tooth is
        // the cheek, as the template has just one other place.
        mouth->SetupDiseasePlaces();
        for (auto* place : mouth->DiseasePlaces()) {
            if (place->Placing() == InteractionRecieverPlace::TOOTH) teeth.push_back(place);
            else cheek = place;
        }
        // The end listener goes in before the step is shown, so no end could pass uncounted.
        step->Init(nullptr);
        step->OnStepEnd().AddListener([this] { ++ends; });
        step->Toggle(true);
        // Puts the brush in the hand, since a brush that is not dragged cleans nothing.
        world().GetInput().BeginTouch(0, {900, 600});
        brush->OnBeginDrag();
    }
    // Enter and Exit send the place its tool events directly, so the tests decide the moments of
    // contact without moving the brush over a collider.
    void Enter(IInteractionRecieverPlace* place) { place->DispatchToolEnter(place->Container()); }
    void Exit(IInteractionRecieverPlace* place) { place->DispatchToolExit(place->Container()); }

    CleanStepView* step = nullptr;
    CleanTool* brush = nullptr;
    std::vector<IInteractionRecieverPlace*> teeth;
    IInteractionRecieverPlace* cheek = nullptr;
    int ends = 0;
};

TEST_F(CleanStepTest, EveryDistinctToothHeldASecondEndsTheStepAndTheCheekStaysHidden) {
    ASSERT_EQ(teeth.size(), 3u);
    ASSERT_NE(cheek, nullptr);
    EXPECT_FALSE(View()->MouthObject()->Find("Cheek_1/Disease")->ActiveSelf()) << "cheek diseases hidden at the start";
    Enter(teeth[0]);
    // 1.1 s leave a small margin over the second a tooth needs.
    harness.StepSeconds(1.1f);
    EXPECT_EQ(step->CleanedCount(), 1u);
    Exit(teeth[0]);
    // The same tooth again counts once.
    Enter(teeth[0]);
    harness.StepSeconds(1.1f);
    Exit(teeth[0]);
    EXPECT_EQ(step->CleanedCount(), 1u);
    Enter(teeth[1]);
    harness.StepSeconds(1.1f);
    EXPECT_EQ(ends, 0);
    Enter(teeth[2]);  // straight on from the second, no exit between
    harness.StepSeconds(1.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(View()->MouthObject()->Find("Cheek_1/Disease")->ActiveSelf()) << "and stay hidden after";
}

TEST_F(CleanStepTest, LeavingAToothEarlyRestartsItsTimeAndAFreeBrushCleansNothing) {
    Enter(teeth[0]);
    harness.StepSeconds(0.5f);
    Exit(teeth[0]);
    Enter(teeth[0]);
    // Added up, the two holds would make 1.2 s and clean the tooth; counted from the second entry
    // they are only 0.7 s, and the next 0.4 s bring that to 1.1 s.
    harness.StepSeconds(0.7f);
    EXPECT_EQ(step->CleanedCount(), 0u) << "0.5 s then 0.7 s is not a second held";
    harness.StepSeconds(0.4f);
    EXPECT_EQ(step->CleanedCount(), 1u);
    Exit(teeth[0]);

    // Even 1.5 s on a tooth not cleaned before add nothing once the drag is over.
    brush->OnEndDrag();
    Enter(teeth[1]);
    harness.StepSeconds(1.5f);
    EXPECT_EQ(step->CleanedCount(), 1u) << "only a held brush cleans";
}

}  // namespace
