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
    EmptyStepsTest() {
        PackLocal("patients_bear", {{"BearMouth.template.json", R"({"rect": {"sizeDelta": [1280, 720]},
                                        "components": [{"type": "MouthView", "fields": {"_highlightTemplate": {"asset": "Highlight"}}}]})"},
                                    {"BearPhotoPic.template.json", R"({"name": "Portrait"})"},
                                    {"Highlight.template.json", R"({"components": [{"type": "HighlightView"}]})"}});
        ListBundle("patients_bear");
        Preload("patients_bear");
    }
    // The bear with these tools and steps; its mouth has no tooth.
    void Start(std::vector<Core::Models::ToolConfigPtr> tools, std::vector<StepTypes> steps) {
        TreatmentTests::FakePatientConfig config("PATIENT_BEAR", "bear", "Bear");
        game.CurrentPatient = std::make_shared<Core::Models::PatientModel>(
            config, ContentType::FREE, std::move(tools), std::vector<Core::DiseaseConfigPtr>{}, std::move(steps), 0.0, 0,
            std::make_shared<Core::Services::SystemLocalClock>());
        const std::string text = R"({"name": "Context", "components": [{"type": "QuenbyKids.Molari.UI.GameUIContextView", "fields": {
            "_mouthContainer": "MouthContainer", "_minigameContainer": "Minigames"}}], "children": [
            {"name": "MouthContainer"}, {"name": "Minigames"},
            {"name": "Clean", "active": false, "components": [{"type": "QuenbyKids.Molari.UI.Views.CleanStepView"}]},
            {"name": "Observe", "active": false, "components": [{"type": "QuenbyKids.Molari.UI.Views.ObserveStepView"}]},
            {"name": "Choose", "active": false, "components": [{"type": "QuenbyKids.Molari.UI.Views.ChooseToolStepView"}]},
            {"name": "End", "active": false, "components": [{"type": "RecordingStepView", "fields": {"type": 7}}]}]})";
        std::filesystem::create_directories(harness.GetPaths().resources);
        std::ofstream(harness.GetPaths().resources / "EmptyScene.template.json") << text;
        auto scene = content->Load<Engine::ObjectTemplate>("EmptyScene");
        if (scene == nullptr) throw std::runtime_error("the scene template did not read");
        root = content->Instantiate(*scene);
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
