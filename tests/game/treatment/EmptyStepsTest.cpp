// Steps with nothing to do in the played flow: a mouth without teeth for the clean-teeth
// and observe steps, tools that cure nothing for the tool-choosing step. Each ends inside
// its own start, and the flow still goes on to the end step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/game/treatment/ConfigFakes.h"
#include "tests/game/treatment/TreatmentFixture.h"

namespace {

using namespace QuenbyKids::Molari;

class EmptyStepsTest : public TreatmentFixture {
protected:
    EmptyStepsTest() { PackBear(); }
    // The bear with these tools and steps; its mouth has no tooth.
    void Start(std::vector<Core::Models::ToolConfigPtr> tools, std::vector<StepTypes> steps) {
        SetBear(std::move(tools), std::move(steps));
        MakeStepScene("EmptyScene", R"({"name": "Clean", "active": false, "components": [{"type": "QuenbyKids.Molari.UI.Views.CleanStepView"}]},
            {"name": "Observe", "active": false, "components": [{"type": "QuenbyKids.Molari.UI.Views.ObserveStepView"}]},
            {"name": "Choose", "active": false, "components": [{"type": "QuenbyKids.Molari.UI.Views.ChooseToolStepView"}]},
            {"name": "End", "active": false, "components": [{"type": "RecordingStepView", "fields": {"type": 7}}]})");
        Context()->OnEndStep().AddListener([this] { ++ends; });
        harness.Step();  // the mouth's mediator shows the first step
    }
    bool Shown(const char* name) const { return root->Find(name)->ActiveSelf(); }

    int ends = 0;
};

TEST_F(EmptyStepsTest, EachStepWithNothingToDoEndsAtOnceAndTheFlowReachesTheEnd) {
    struct Case {
        const char* what;
        std::vector<StepTypes> steps;
        int ends;
    } const cases[] = {
        {"clean teeth", {StepTypes::CLEAN_TEETH, StepTypes::END_STEP}, 1},
        {"observe", {StepTypes::OBSERVE, StepTypes::END_STEP}, 1},
        {"choose tools", {StepTypes::CHOOSE_TOOLS, StepTypes::END_STEP}, 1},
        {"all three in a row", {StepTypes::OBSERVE, StepTypes::CHOOSE_TOOLS, StepTypes::CLEAN_TEETH, StepTypes::END_STEP}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto none = std::make_shared<TreatmentTests::FakeTool>("none");
        Start({none}, c.steps);
        EXPECT_EQ(ends, c.ends);
        EXPECT_TRUE(Shown("End"));
        EXPECT_EQ(root->Find("End")->GetComponent<TreatmentTests::RecordingStepView>()->starts, 1);
        for (const char* name : {"Clean", "Observe", "Choose"}) EXPECT_FALSE(Shown(name)) << name;
        world().DestroyImmediate(*root);
        root = nullptr;
        ends = 0;
    }
}

}  // namespace
