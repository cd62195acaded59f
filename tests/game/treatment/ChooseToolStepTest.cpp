// The tool-choosing step in a small treatment scene: the patient's tools grouped by the
// stages they cure (first met first), one group on the panel at a time, one drop per
// group, and the dropped tools become the patient's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "game/state/IMolariGameConfig.h"
#include "game/state/ToolSkin.h"
#include "game/treatment/steps/ChooseToolContainer.h"
#include "game/treatment/steps/ChooseToolPanel.h"
#include "game/treatment/steps/ChooseToolStepView.h"
#include "game/treatment/tools/MainToolView.h"
#include "services/analytics/IAnalyticsService.h"
#include "tests/game/state/PlainToolConfig.h"
#include "tests/game/treatment/ConfigFakes.h"
#include "tests/game/treatment/TreatmentFixture.h"

namespace {

using namespace QuenbyKids::Molari;
using Core::Models::ToolConfigPtr;
using TreatmentTests::FakeStage;
using UI::Views::ChooseToolContainer;
using UI::Views::ChooseToolPanel;
using UI::Views::ChooseToolStepView;
using UI::Views::MainToolView;
namespace Config = QuenbyKids::Molari::Core::Config;

// A tool record curing the given stages, with one plain skin.
class ChoosableTool final : public StateTests::PlainToolConfig<> {
public:
    // The skin's template is parsed from text in place, so no file has to exist for it. SnapPoint
    // is a child because the appearance's field refers to it by name.
    ChoosableTool(std::string name, std::vector<Core::DiseaseConfigPtr> cures) : PlainToolConfig(std::move(name)), cures_(std::move(cures)) {
        Config::ToolSkin skin;
        skin.Appearance.asset = std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(
            R"({"name": "Skin", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image"},
                {"type": "ToolAppearanceView", "fields": {"_snapPoint": "SnapPoint"}}], "children": [{"name": "SnapPoint"}]})",
            "Skin", "Skin.template.json"));
        skins_.push_back(skin);
    }
    // The span looks into the tool's own vector, which only the constructor fills, so it holds for
    // as long as the tool lives.
    std::span<const Config::ToolSkin> Skins() const override { return skins_; }
    std::span<const Core::DiseaseConfigPtr> DiseasesToCure() const override { return cures_; }

private:
    std::vector<Core::DiseaseConfigPtr> cures_;
    std::vector<Config::ToolSkin> skins_;
};

// A test makes its tools first and then calls Start, which builds the scene around them; step,
// panel and drop are null until then.
class ChooseToolStepTest : public TreatmentFixture {
protected:
    ChooseToolStepTest() {
        saveManager->SaveProvider = std::make_shared<TreatmentTests::MemorySaveStore>();
        auto& binder = game.Injection();
        // Bound to null pointers: these tests need the bindings to be there but use neither a game
        // config nor analytics. CrossContext offers them beyond the context that binds them.
        binder.Bind<Config::IMolariGameConfig>().ToValue(std::shared_ptr<Config::IMolariGameConfig>()).CrossContext();
        binder.Bind<Core::Services::IAnalyticsService>().ToValue(std::shared_ptr<Core::Services::IAnalyticsService>()).CrossContext();
    }

    // The bear with these tools; the scene holds the step (hidden), its panel and drop area.
    void Start(std::vector<ToolConfigPtr> tools) {
        // The order matters: the bear and its single step come first, then the template file, then
        // the scene whose panel names that file, and last the frame that shows the step.
        SetBear(std::move(tools), {StepTypes::CHOOSE_TOOLS});
        PackBear();
        // Without the folder the stream below would fail to open and silently write nothing.
        std::filesystem::create_directories(harness.GetPaths().resources);
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the scene is made.
        std::ofstream(harness.GetPaths().resources / "ChooseTool.template.json")
            << R"({"name": "ChooseTool", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [140, 140]},
                   "components": [{"type": "MainToolView"}]})";
        // The step starts inactive and must be shown by the treatment, not by the scene. Its
        // fields find the panel and the drop area by their paths from the root.
        MakeStepScene("ChooseScene", R"({"name": "Choose", "active": false, "components": [{"type": "QuenbyKids.Molari.UI.Views.ChooseToolStepView",
              "fields": {"_chooseToolPanel": "Choose/Panel", "_chooseToolContainer": "Choose/Drop"}}], "children": [
              {"name": "Drop", "rect": {"sizeDelta": [300, 200]}, "components": [{"type": "Image"}, {"type": "QuenbyKids.Molari.UI.Views.ChooseToolContainer"}]},
              {"name": "Panel", "components": [{"type": "QuenbyKids.Molari.UI.Views.ChooseToolPanel",
                "fields": {"_toolPrefab": "ChooseTool", "_container": "Choose/Panel/Row"}}], "children": [{"name": "Row", "rect": {}}]}]})");
        step = root->Find("Choose")->GetComponent<ChooseToolStepView>();
        panel = root->Find("Choose/Panel")->GetComponent<ChooseToolPanel>();
        drop = root->Find("Choose/Drop")->GetComponent<ChooseToolContainer>();
        // Added before the frame that shows the step, so an end raised during the start is counted
        // too.
        Context()->OnEndStep().AddListener([this] { ++ends; });
        // A failed ASSERT leaves only Start; the calling test runs on.
        ASSERT_NE(View()->MouthObject(), nullptr);
        harness.Step();  // the mouth's mediator shows the first step
    }
    bool MouthShown() const { return View()->MouthObject()->ActiveSelf(); }

    // The panel's tools: their records and their x on the row.
    std::vector<const Config::IToolConfigModel*> Shown() const {
        // An empty place is kept as nullptr, so an index here is the same index in the panel's row
        // and in DropTool.
        std::vector<const Config::IToolConfigModel*> out;
        for (auto* tool : panel->Tools()) out.push_back(tool != nullptr ? &tool->Config() : nullptr);
        return out;
    }
    // A missing tool gives -1, which differs from the positions the tests expect. The cast is not
    // checked: the panel's tools have to be MainToolView objects.
    std::vector<float> ShownX() const {
        std::vector<float> out;
        for (auto* tool : panel->Tools())
            out.push_back(tool != nullptr ? dynamic_cast<MainToolView*>(tool)->GetTransform().AnchoredPosition().x : -1.0f);
        return out;
    }
    // Picks up the panel's tool i and drops it on the drop area.
    void DropTool(std::size_t i) {
        auto tools = panel->Tools();
        ASSERT_LT(i, tools.size());
        // The drop event carries no tool; the step knows which one is meant from this pick-up, so
        // it has to come before OnDrop.
        dynamic_cast<MainToolView*>(tools[i])->OnBeginDrag();
        drop->OnDrop(Engine::PointerEventData{});
        harness.Step();  // the replaced row goes at the frame's end
    }
    // Raw pointers, so the tests compare which records the patient holds and in what order, not
    // records that merely look alike.
    std::vector<const Config::IToolConfigModel*> PatientTools() const {
        std::vector<const Config::IToolConfigModel*> out;
        for (const auto& tool : game.CurrentPatient->Tools()) out.push_back(tool.get());
        return out;
    }

    // Tools and expected groups share these two objects, and a group is recognised by its stage's
    // pointer.
    std::shared_ptr<FakeStage> a = std::make_shared<FakeStage>("A");
    std::shared_ptr<FakeStage> b = std::make_shared<FakeStage>("B");
    ChooseToolStepView* step = nullptr;
    ChooseToolPanel* panel = nullptr;
    ChooseToolContainer* drop = nullptr;
    // How often the context heard a step end, not whether it did, so a second end would show.
    int ends = 0;
};

TEST_F(ChooseToolStepTest, ToolsGroupByStageInFirstMetOrderAndTheDroppedOnesBecomeThePatientsTools) {
    // The first tool cures A then B, the second and third A: group A holds all three, then B the first.
    auto first = std::make_shared<ChoosableTool>("first", std::vector<Core::DiseaseConfigPtr>{a, b});
    auto second = std::make_shared<ChoosableTool>("second", std::vector<Core::DiseaseConfigPtr>{a});
    auto third = std::make_shared<ChoosableTool>("third", std::vector<Core::DiseaseConfigPtr>{a});
    auto none = std::make_shared<ChoosableTool>("none", std::vector<Core::DiseaseConfigPtr>{});
    // The null entry and the tool that cures nothing are passed over without leaving a gap: the
    // row below holds first, second and third side by side.
    Start({first, nullptr, none, second, third});
    ASSERT_TRUE(step->GetGameObject().ActiveSelf());
    EXPECT_FALSE(MouthShown()) << "the mouth is hidden while tools are chosen";
    ASSERT_EQ(step->GroupedTools().size(), 2u);
    EXPECT_EQ(step->GroupedTools()[0].first, a);
    EXPECT_EQ(step->GroupedTools()[1].first, b);
    EXPECT_EQ(Shown(), (std::vector<const Config::IToolConfigModel*>{first.get(), second.get(), third.get()}));
    // Places are 110 apart from 55 on: 55, 55 + 110 = 165, 165 + 110 = 275.
    EXPECT_EQ(ShownX(), (std::vector<float>{55.0f, 165.0f, 275.0f}));

    // Takes second for stage A. The whole group goes with it, third included, but first comes back
    // because it is also in group B.
    DropTool(1);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(Shown(), std::vector<const Config::IToolConfigModel*>{first.get()}) << "only group B's tool is left on the panel";
    EXPECT_EQ(ShownX(), std::vector<float>{55.0f});
    // Counted after the frame in DropTool, since the replaced objects leave only at its end.
    EXPECT_EQ(root->Find("Choose/Panel/Row")->ChildCount(), 1u) << "the first row's tools are gone";

    DropTool(0);
    EXPECT_EQ(ends, 1);
    // The order is that of the drops, not of the list the patient came with, and third, chosen for
    // nothing, is gone.
    EXPECT_EQ(PatientTools(), (std::vector<const Config::IToolConfigModel*>{second.get(), first.get()}));
}

// Here the drag ends with no OnDrop before it, which is how a release outside the drop area
// reaches the tool.
TEST_F(ChooseToolStepTest, AToolLetGoElsewhereGoesBackToItsPlaceInTheRow) {
    auto first = std::make_shared<ChoosableTool>("first", std::vector<Core::DiseaseConfigPtr>{a});
    auto second = std::make_shared<ChoosableTool>("second", std::vector<Core::DiseaseConfigPtr>{a});
    Start({first, second});
    auto* tool = dynamic_cast<MainToolView*>(panel->Tools()[1]);
    tool->OnBeginDrag();
    tool->GetTransform().SetAnchoredPosition({600.0f, 300.0f});  // where the finger took it
    tool->OnEndDrag();
    EXPECT_EQ(ShownX(), (std::vector<float>{55.0f, 165.0f}));
    // The row's height is restored too, as the drag moved the tool on both axes.
    EXPECT_EQ(tool->GetTransform().AnchoredPosition().y, 0.0f);
    EXPECT_EQ(step->GroupedTools().size(), 1u) << "letting go chooses nothing";
    EXPECT_EQ(ends, 0);
}

// The first drop settles stage A and leaves group B with first alone, so index 0 names the same
// tool both times. It is kept once per group, without merging equal choices.
TEST_F(ChooseToolStepTest, OneToolDroppedForBothGroupsIsThePatientsToolTwice) {
    auto first = std::make_shared<ChoosableTool>("first", std::vector<Core::DiseaseConfigPtr>{a, b});
    auto second = std::make_shared<ChoosableTool>("second", std::vector<Core::DiseaseConfigPtr>{a});
    Start({first, second});
    DropTool(0);
    DropTool(0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(PatientTools(), (std::vector<const Config::IToolConfigModel*>{first.get(), first.get()}));
}

// The area is told of a drop while no tool has been picked up. The group must stay open, or the
// patient would go on without a tool for it.
TEST_F(ChooseToolStepTest, ADropWithNothingPickedUpDoesNothing) {
    auto first = std::make_shared<ChoosableTool>("first", std::vector<Core::DiseaseConfigPtr>{a});
    Start({first});
    drop->OnDrop(Engine::PointerEventData{});
    EXPECT_EQ(step->GroupedTools().size(), 1u);
    EXPECT_TRUE(step->SelectedTools().empty());
    EXPECT_EQ(ends, 0);
}

// With no stage to cure there is no group and nothing to wait for. The empty selection must not
// replace the patient's list, or the tool would be lost.
TEST_F(ChooseToolStepTest, ToolsThatCureNothingEndTheStepAtOnceAndThePatientKeepsThem) {
    auto none = std::make_shared<ChoosableTool>("none", std::vector<Core::DiseaseConfigPtr>{});
    Start({none});
    EXPECT_EQ(ends, 1) << "heard by the context though it came inside the start";
    EXPECT_TRUE(panel->Tools().empty());
    EXPECT_EQ(PatientTools(), std::vector<const Config::IToolConfigModel*>{none.get()});
}

TEST_F(ChooseToolStepTest, AfterTheEndTheStepHearsNeitherPanelNorDropArea) {
    auto first = std::make_shared<ChoosableTool>("first", std::vector<Core::DiseaseConfigPtr>{a});
    Start({first});
    // Checked before the end as well; otherwise the two false results below could pass without the
    // step ever having listened.
    EXPECT_TRUE(panel->OnSelected().HasListener(step, &ChooseToolStepView::StartDragTool));
    EXPECT_TRUE(drop->OnDropTool().HasListener(step, &ChooseToolStepView::ChooseTool));
    DropTool(0);
    ASSERT_EQ(ends, 1);
    EXPECT_FALSE(panel->OnSelected().HasListener(step, &ChooseToolStepView::StartDragTool));
    EXPECT_FALSE(drop->OnDropTool().HasListener(step, &ChooseToolStepView::ChooseTool));
    // The last row stays on the hidden panel; dropping its tool again changes nothing.
    drop->OnDrop(Engine::PointerEventData{});
    // A second end here would move the treatment on by one step too many.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(PatientTools(), std::vector<const Config::IToolConfigModel*>{first.get()});
}

}  // namespace
