// The conveyor belt as a treatment step, on the shipped belt templates: its mediator gives
// the belt the patient's pictures among the other tools' once the tools record is bound,
// showing the step starts the belt (or as soon as the lists come), and the belt's
// completion ends the step once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/Preferences.h"
#include "engine/input/Input.h"
#include "game/state/IToolsConfigModel.h"
#include "game/state/ToolSkin.h"
#include "game/treatment/conveyor/LineItem.h"
#include "game/treatment/conveyor/LineView.h"
#include "game/treatment/steps/ConveyerStep.h"
#include "tests/game/state/PlainToolConfig.h"
#include "tests/game/treatment/ConfigFakes.h"
#include "tests/game/treatment/TreatmentFixture.h"

namespace {

using namespace QuenbyKids::Molari;
using Core::Models::ToolConfigPtr;
using UI::Views::ConveyerStep;
using UI::Views::LineView;
namespace Config = QuenbyKids::Molari::Core::Config;

// A tool record with `skins` small pictures and nothing else.
class PictureTool final : public StateTests::PlainToolConfig<> {
public:
    PictureTool(std::string name, int skins) : PlainToolConfig(std::move(name)) {
        for (int i = 0; i < skins; ++i) {
            Config::ToolSkin skin;
            skin.SmallSprite.asset = std::make_shared<Engine::Sprite>();
            skins_.push_back(skin);
        }
    }
    LineView::SpritePtr Picture(std::size_t i) const { return skins_[i].SmallSprite.asset; }
    std::span<const Config::ToolSkin> Skins() const override { return skins_; }

private:
    std::vector<Config::ToolSkin> skins_;
};

class ConveyerStepTest : public TreatmentFixture {
protected:
    ConveyerStepTest() {
        saveManager->SaveProvider = std::make_shared<TreatmentTests::MemorySaveStore>();
        const std::filesystem::path shipped(GAME_RESOURCES);
        const auto resources = harness.GetPaths().resources;
        std::filesystem::create_directories(resources / "Sprites" / "Conveyor");
        std::filesystem::create_directories(resources / "Animations");
        std::filesystem::copy(shipped / "Conveyor", resources / "Conveyor", std::filesystem::copy_options::recursive);
        std::filesystem::copy(shipped / "Sprites" / "Conveyor", resources / "Sprites" / "Conveyor", std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(shipped / "Animations" / "LineItem.record.json", resources / "Animations" / "LineItem.record.json");
        world().Prefs().SetInt(LineView::TUTORIAL_KEY, 1);
        UI::Views::LineItem::isLockClick = false;
        tools->tools = {drill, mirror, brush};
    }
    ~ConveyerStepTest() override { UI::Views::LineItem::isLockClick = false; }

    void BindTools() {
        game.Injection().Bind<Config::IToolsConfigModel>().ToValue(std::static_pointer_cast<Config::IToolsConfigModel>(tools)).CrossContext();
    }
    // The bear holding the brush and the drill, with the step list given; the scene holds the step.
    void Start(std::vector<StepTypes> steps) {
        SetBear({brush, drill}, std::move(steps));
        PackBear();
        MakeStepScene("ConveyerScene", R"({"name": "Conveyer", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "components": [{"type": "QuenbyKids.Molari.UI.Views.ConveyerStep", "fields": {"_lineView": "Conveyer/Belt"}}],
             "children": [{"include": "Conveyor/LineView", "name": "Belt"}]})");
        step = root->Find("Conveyer")->GetComponent<ConveyerStep>();
        line = step->Line();
        Context()->OnEndStep().AddListener([this] { ++ends; });
        harness.Step();  // the mouth's mediator shows the first step
    }
    void Complete() {
        world().GetInput().PressKey(Engine::Key::Q);  // the belt's own finishing key
        harness.Step();
        world().GetInput().ReleaseKey(Engine::Key::Q);
        harness.Step();
    }

    std::shared_ptr<PictureTool> drill = std::make_shared<PictureTool>("drill", 2);
    std::shared_ptr<PictureTool> mirror = std::make_shared<PictureTool>("mirror", 3);
    std::shared_ptr<PictureTool> brush = std::make_shared<PictureTool>("brush", 2);
    std::shared_ptr<TreatmentTests::FakeToolsConfig> tools = std::make_shared<TreatmentTests::FakeToolsConfig>();
    ConveyerStep* step = nullptr;
    LineView* line = nullptr;
    int ends = 0;
};

TEST_F(ConveyerStepTest, TheBeltRunsWithThePatientsPicturesAmongTheOthersAndItsCompletionEndsTheStepOnce) {
    BindTools();
    Start({StepTypes::CHOOSE_TOOLS, StepTypes::CURE});
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(step->GetGameObject().ActiveSelf());
    // In tools-record order, the first skin where nothing is saved; every skin of the rest.
    EXPECT_EQ(line->NeedfulItems(), (std::vector<LineView::SpritePtr>{drill->Picture(0), brush->Picture(0)}));
    EXPECT_EQ(line->AvailibleItems(), (std::vector<LineView::SpritePtr>{mirror->Picture(0), mirror->Picture(1), mirror->Picture(2)}));
    EXPECT_EQ(line->CheckerItems().size(), 2u);
    EXPECT_FALSE(line->Items().empty()) << "the belt started with the step";

    Complete();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(step->GetGameObject().ActiveSelf()) << "the next step hid it";
    EXPECT_FALSE(line->OnAllItemsCollected.HasListener(step, &ConveyerStep::StepEnd));
}

TEST_F(ConveyerStepTest, ShownBeforeTheToolsRecordTheBeltWaitsForItsLists) {
    Start({StepTypes::CHOOSE_TOOLS, StepTypes::CURE});
    ASSERT_TRUE(step->GetGameObject().ActiveSelf());
    harness.StepSeconds(3.0f);
    EXPECT_FALSE(step->IsSetUp());
    EXPECT_TRUE(line->Items().empty()) << "no empty belt runs meanwhile";

    BindTools();
    harness.Step();
    EXPECT_TRUE(step->IsSetUp());
    EXPECT_EQ(line->NeedfulItems().size(), 2u);
    EXPECT_FALSE(line->Items().empty()) << "the belt starts as the lists come";
}

}  // namespace
