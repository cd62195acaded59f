// The inner window's tool panel from the shipped templates: one holder per inner tool of
// the patient's window tool, the looks chosen by the save, the handlers taken from the scene;
// picking the tools up and letting them go; the inner tool's hit test on inner places and on
// a wandering disease part; and an inner tool curing an inner place with its own ring.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Image.h"
#include "game/state/IInnerWindowToolConfigModel.h"
#include "game/state/IPlayerSave.h"
#include "game/state/ISaveProvider.h"
#include "game/state/PlayerSave.h"
#include "game/state/IWindowToolConfigModel.h"
#include "game/state/InteractionTypes.h"
#include "game/treatment/handlers/HoldInteractionHandler.h"
#include "game/treatment/scene/places/InnerDiseasePlace.h"
#include "game/treatment/scene/receivers/IInteractionReciever.h"
#include "game/treatment/scene/receivers/IMovingDiseasePart.h"
#include "game/treatment/tools/InnerToolPanelView.h"
#include "game/treatment/tools/InnerWindowToolView.h"
#include "game/treatment/tools/ToolAppearanceView.h"
#include "tests/game/state/PlainToolConfig.h"
#include "tests/game/state/SaveTestEnvironment.h"
#include "tests/game/treatment/ConfigFakes.h"
#include "tests/game/treatment/MouthFixture.h"
#include "tests/game/treatment/TreatmentFixture.h"

namespace {

using namespace QuenbyKids::Molari;
using UI::Views::IInteractionReciever;
using UI::Views::IInteractionRecieverPlace;
using UI::Views::InnerToolPanelView;
using UI::Views::InnerWindowToolView;
namespace Config = Core::Config;

// An inner tool's record: its looks, the window stages it cures, the hold handler.
class FakeInnerTool final : public StateTests::PlainToolConfig<Config::IInnerWindowToolConfigModel> {
public:
    explicit FakeInnerTool(std::string name) : PlainToolConfig(std::move(name)) {}
    // Gives null both before a handler is set and after the handler has been destroyed.
    std::shared_ptr<Core::IInteractionsHandler> InteractionHandler() const override { return handler_.lock(); }
    // Const because tools are handed around as pointers to const records; the handler is therefore
    // a mutable member.
    void SetInteractionHandler(std::shared_ptr<Core::IInteractionsHandler> handler) const override { handler_ = handler; }
    std::span<const Core::DiseaseConfigPtr> DiseasesToCure() const override { return cures; }
    // Asks the source for the hold handler whatever the tool, so the tests can compare the result
    // with the scene's own HoldInteractionHandler.
    void InitHandler(Core::IInteractionHandlerSource& source) const override {
        SetInteractionHandler(source.InteractionHandlerOf(InteractionTypes::HOLD));
    }
    std::span<const Engine::AssetRef<Engine::ObjectTemplate>> Appearances() const override { return looks; }

    // Read again on every query, so a test may fill or clear it after the panel has been built.
    std::vector<Core::DiseaseConfigPtr> cures;
    std::vector<Engine::AssetRef<Engine::ObjectTemplate>> looks;

private:
    // Weak, so that a record held by the fixture does not keep a scene's handler alive.
    mutable std::weak_ptr<Core::IInteractionsHandler> handler_;
};

class FakeWindowTool final : public StateTests::PlainToolConfig<>, public Config::IWindowToolConfigModel {
public:
    FakeWindowTool() : PlainToolConfig("throat_light") {}
    const std::string& SoundKey() const override { return Name(); }
    bool IsWindowTool() const override { return true; }
    // The span views the vector below, so `inner` must not be resized while a caller still holds
    // it.
    std::span<const std::shared_ptr<const Config::IInnerWindowToolConfigModel>> InnerTools() const override { return inner; }

    std::vector<std::shared_ptr<const Config::IInnerWindowToolConfigModel>> inner;
};

// A save kept in memory.
class MemorySaveProvider final : public Saving::ISaveProvider {
public:
    void Save(const Saving::IPlayerSave&) override {}
    std::shared_ptr<Saving::IPlayerSave> Load() override {
        // Every load builds a new save and Save above keeps nothing, so looks chosen in one test
        // cannot reach another.
        return std::make_shared<Saving::PlayerSave>(std::make_shared<Saving::SaveTestEnvironment>());
    }
};

// A wandering part of an inner disease: counts the enters the tools send it.
class FakePart final : public Engine::Component, public UI::Views::IMovingDiseasePart {
public:
    PartSignal& OnToolEnter() override { return enter_; }
    PartSignal& OnToolExit() override { return exit_; }
    PartSignal& OnMovingPartDestroy() override { return destroy_; }
    IInteractionRecieverPlace* DiseaseContainer() const override { return container; }
    void Remove() override {}
    void DispatchToolEnter() override {
        // Counted before the dispatch, so a listener already sees the new number.
        ++enters;
        enter_.Dispatch(this);
    }

    // Not owned. The test points it at the place the part wandered from, which is how an enter on
    // the part can be told to belong to that place.
    IInteractionRecieverPlace* container = nullptr;
    int enters = 0;

private:
    Engine::Inject::Signal<IMovingDiseasePart*> enter_, exit_, destroy_;
};

class InnerToolsTest : public TreatmentFixture {
protected:
    // All of this comes before any scene is made: the component names must be known when templates
    // are instantiated, and the template and sprite files must be in the harness's resources when
    // the panel is loaded.
    InnerToolsTest() {
        Engine::RegisterPhysicsComponents(components);
        saveManager->SaveProvider = std::make_shared<MemorySaveProvider>();
        components.Add<UI::Views::ToolAppearanceView>("ToolAppearanceView");
        components.Add<FakePart>("FakePart");
        // The shipped panel, tool and their sprites.
        const std::filesystem::path shipped(GAME_RESOURCES);
        for (const char* file : {"Treatment/InnerToolPanel.template.json", "Treatment/InnerWindowTool.template.json",
                                 "Sprites/Treatment/inner_progress_ring.sprite.json", "Sprites/Treatment/swipe_hint.sprite.json"}) {
            std::filesystem::create_directories((harness.GetPaths().resources / file).parent_path());
            // copy_file without options throws if the target exists, so each test needs a
            // resources folder that does not hold these files yet.
            std::filesystem::copy_file(shipped / file, harness.GetPaths().resources / file);
        }
        spray = MakeInner("throat_spray", 2);
        swab = MakeInner("throat_swab", 1);
        window = std::make_shared<FakeWindowTool>();
        // The order matters: the first entry is expected in holder InnerTool_1 and the second in
        // InnerTool_2.
        window->inner = {spray, swab};
        SetPatient("bear", "Bear");
        PackPatient("bear", "Bear");
    }

    // Looks are named after the tool and their index from 0, so throat_spray with two looks gets
    // look_throat_spray_0 and look_throat_spray_1. The tests tell by this name which look was
    // chosen.
    std::shared_ptr<FakeInnerTool> MakeInner(const std::string& name, int looks) {
        auto tool = std::make_shared<FakeInnerTool>(name);
        for (int i = 0; i < looks; ++i) {
            Engine::AssetRef<Engine::ObjectTemplate> look;
            look.asset = std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(
                R"({"name": "look_)" + name + "_" + std::to_string(i) + R"(", "rect": {"sizeDelta": [140, 140]},
                  "components": [{"type": "ToolAppearanceView", "fields": {"_snapPoint": "SnapPoint", "_draggingAngle": 0}}],
                  "children": [{"name": "SnapPoint", "rect": {"sizeDelta": [0, 0]}}]})",
                "look_" + name + "_" + std::to_string(i), name + ".template.json"));
            tool->looks.push_back(look);
        }
        return tool;
    }
    // The scene with the panel under its context view, for a patient holding `tools`.
    // `beforePanel` runs once the scene's context is up.
    InnerToolPanelView* MakePanel(std::vector<Core::Models::ToolConfigPtr> tools, const std::function<void()>& beforePanel = {}) {
        // The patient gets the tools before the scene and panel exist, because the panel builds
        // its holders from them.
        game.CurrentPatient->SetTools(std::move(tools));
        MakeScene({StepTypes::CURE});
        // The last chance to change the save before the panel picks its looks, and the first
        // moment at which the scene's context exists.
        if (beforePanel) beforePanel();
        auto panelTemplate = content->Load<Engine::ObjectTemplate>("Treatment/InnerToolPanel");
        EXPECT_NE(panelTemplate, nullptr);
        // The EXPECT above does not stop the function, so a failed load returns null here and the
        // caller's ASSERT ends the test.
        if (!panelTemplate || root == nullptr) return nullptr;
        Engine::GameObject* panel = content->Instantiate(*panelTemplate, root);
        return panel != nullptr ? panel->GetComponent<InnerToolPanelView>() : nullptr;
    }
    // `n` counts from 1, as the holder names do. A missing holder, or one without exactly one
    // child, gives null.
    InnerWindowToolView* ToolIn(InnerToolPanelView& panel, int n) {
        Engine::GameObject* holder = panel.Container()->Find("InnerTool_" + std::to_string(n));
        return holder != nullptr && holder->ChildCount() == 1 ? holder->Child(0)->GetComponent<InnerWindowToolView>() : nullptr;
    }

    std::shared_ptr<FakeInnerTool> spray, swab;
    std::shared_ptr<FakeWindowTool> window;
};

TEST_F(InnerToolsTest, EachInnerToolOfTheWindowToolGetsAHolderInOrderWithTheSavedLookAndTheScenesHandler) {
    // An ordinary tool stands first in the list, so the panel has to search for the window tool
    // and not take the first entry.
    auto other = std::make_shared<TreatmentTests::FakeTool>("drill");
    InnerToolPanelView* panel = MakePanel({other, window}, [this] {
        auto save = saveManager->SaveData();
        // Index 1 of two looks is valid and picks the second. The swab's 4 is out of range for its
        // single look and has to fall back to index 0.
        save->AddAppearanceSave("throat_spray", 1);
        save->AddAppearanceSave("throat_swab", 4);  // beyond its one look: the first
    });
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Container()->ChildCount(), 2u);
    EXPECT_EQ(panel->Container()->Child(0)->Name(), "InnerTool_1");
    EXPECT_EQ(panel->Container()->Child(1)->Name(), "InnerTool_2");
    InnerWindowToolView* first = ToolIn(*panel, 1);
    InnerWindowToolView* second = ToolIn(*panel, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Config(), spray.get());
    EXPECT_EQ(second->Config(), swab.get());
    ASSERT_NE(first->AppearanceView(), nullptr);
    ASSERT_NE(second->AppearanceView(), nullptr);
    // rfind with position 0 that returns 0 is a starts-with test, so whatever follows the look's
    // name in the object's name does not matter.
    EXPECT_EQ(first->AppearanceView()->Object().Name().rfind("look_throat_spray_1", 0), 0u) << first->AppearanceView()->Object().Name();
    EXPECT_EQ(second->AppearanceView()->Object().Name().rfind("look_throat_swab_0", 0), 0u) << second->AppearanceView()->Object().Name();
    EXPECT_FALSE(first->ProgressImage()->GetGameObject().ActiveSelf()) << "the ring starts hidden";
    EXPECT_FALSE(first->IsActive()) << "an inner tool is never marked active";

    auto hold = Context()->Injection().Get<UI::HoldInteractionHandler>();
    EXPECT_EQ(spray->InteractionHandler(), hold);
    EXPECT_EQ(swab->InteractionHandler(), hold);
    EXPECT_NE(hold->ParentObject(), nullptr) << "the handler was started";
}

TEST_F(InnerToolsTest, APatientWithoutAWindowToolGetsNoInnerTools) {
    InnerToolPanelView* panel = MakePanel({std::make_shared<TreatmentTests::FakeTool>("drill")});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Container()->ChildCount(), 0u);
    // Without a window tool nothing runs the inner records' InitHandler, so the spray still has no
    // handler.
    EXPECT_EQ(spray->InteractionHandler(), nullptr);
}

TEST_F(InnerToolsTest, PickingUpAToolPutsItInHandStopsTheCureAndHidesTheSwipeHintForGood) {
    InnerToolPanelView* panel = MakePanel({window});
    ASSERT_NE(panel, nullptr);
    InnerWindowToolView* tool = ToolIn(*panel, 1);
    ASSERT_NE(tool, nullptr);
    Engine::GameObject& hint = panel->SwipeToolHelper()->GetGameObject();
    ASSERT_TRUE(hint.ActiveSelf());

    // Despite its name, this says whether the cure is still alive: it starts true and turns false
    // when the routine is torn down.
    bool cureRan = true;
    auto cure = [](bool& running) -> Engine::Routine {
        // The loop below never ends, so this destructor runs when the routine is destroyed from
        // outside. That makes stopping visible without any hook in the engine. The referenced bool
        // is a local of the test and must outlive the routine.
        struct Flag {
            bool& f;
            ~Flag() { f = false; }
        } flag{running};
        for (;;) co_await Engine::NextFrame{};
    };
    Context()->CureCoroutine() = panel->StartRoutine(cure(cureRan));
    tool->OnBeginDrag();
    EXPECT_EQ(Context()->CurrentToolView(), tool);
    EXPECT_FALSE(cureRan) << "a tool picked up stops the running cure";
    EXPECT_FALSE(hint.ActiveSelf());
    tool->OnEndDrag();
    EXPECT_EQ(Context()->CurrentToolView(), nullptr);
    EXPECT_FALSE(hint.ActiveSelf()) << "hidden for good";
    EXPECT_FALSE(tool->IsDragged());
}

TEST_F(InnerToolsTest, AWanderingPartGetsAnEnterOnEveryMoveAndLeavingAllGivesOneExit) {
    InnerToolPanelView* panel = MakePanel({window});
    ASSERT_NE(panel, nullptr);
    InnerWindowToolView* tool = ToolIn(*panel, 1);
    ASSERT_NE(tool, nullptr);
    auto stage = std::make_shared<TestStage>("throat_germs", InteractionRecieverPlace::INNER_WINDOW);
    // The place's stage has to be on the tool's list, or the tool could not interact with the
    // place and the hit test below would have nothing to find.
    spray->cures = {stage};
    // The inner place at x 400, its wandering part at x 700.
    Engine::GameObject* placeObject = content->Instantiate(
        *std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(
            R"({"name": "Inner", "rect": {"sizeDelta": [70, 70]}, "components": [{"type": "CircleCollider2D", "fields": {"radius": 35}},
              {"type": "InnerDiseasePlace", "fields": {"_diseaseContainer": "Disease"}}], "children": [)" + DiseaseChild("") + "]}",
            "Inner", "Inner.template.json")),
        nullptr);
    ASSERT_NE(placeObject, nullptr);
    placeObject->GetTransform().SetPosition({400, 300, 0});
    auto* place = placeObject->GetComponent<UI::Views::InnerDiseasePlace>();
    place->SetDisease(stage, Context());
    // The moves below mean something only on a diseased place, so the test stops here if setting
    // the stage did not work.
    ASSERT_EQ(place->State(), InteractPlaceState::DISEASED);
    auto& partObject = world().CreateObject("Germ");
    partObject.GetTransform().MakeRect();
    partObject.GetTransform().SetPosition({700, 300, 0});
    // The part covers x 680 to 720 and the place, with radius 35 around 400, covers 365 to 435.
    // They do not overlap, so each position below hits one of them or neither.
    partObject.AddComponent<Engine::CircleCollider2D>().SetRadius(20);
    auto& part = partObject.AddComponent<FakePart>();
    // Without this link the part would not count as belonging to the place, and moving between the
    // two could not be recognised as staying on it.
    part.container = place;
    std::vector<std::string> log;
    place->OnToolEnter().AddListener([&](IInteractionReciever*) { log.push_back("enter"); });
    place->OnToolExit().AddListener([&](IInteractionReciever*) { log.push_back("exit"); });
    EXPECT_TRUE(tool->CanInteractWithAny({place}));

    auto moveTo = [&](float x) {
        // The working point (the look's centre) goes where the tool is put.
        tool->RectTransform().SetPosition({x, 300, 0});
        tool->CheckOnDragging();
    };
    moveTo(700);
    moveTo(702);
    moveTo(704);
    // All three positions lie on the part, and each move sends it an enter even though the tool
    // never left it.
    EXPECT_EQ(part.enters, 3);
    EXPECT_EQ(tool->LastPlace(), place);
    EXPECT_TRUE(log.empty()) << "the part's own place gets no enter from its part";
    moveTo(1000);
    // The place hears an exit without an enter of its own before it, because being on its part
    // already made it the tool's last place. Its listeners must cope with that order.
    EXPECT_EQ(log, std::vector<std::string>{"exit"});
    EXPECT_EQ(tool->LastPlace(), nullptr);
    // Straight onto the place itself, which does get an enter. The one-unit move after it stays
    // inside and adds none.
    moveTo(400);
    moveTo(401);
    EXPECT_EQ(log, (std::vector<std::string>{"exit", "enter"})) << "the place itself is entered once";
    moveTo(700);
    EXPECT_EQ(log, (std::vector<std::string>{"exit", "enter"})) << "its own part keeps it entered";
    // The part is still entered on this move, the fourth, while the place's log stays as it was.
    EXPECT_EQ(part.enters, 4);

    spray->cures.clear();
    EXPECT_FALSE(tool->CanInteract(*place->Container())) << "a tool listing no stages cures nothing";
    std::vector<IInteractionRecieverPlace*> out;
    // The return value is true although no place was found, so callers have to look at the list
    // and not at the result.
    EXPECT_TRUE(tool->GetInteractiblePlaces({place}, out));
    EXPECT_TRUE(out.empty());
}

TEST_F(InnerToolsTest, AnInnerToolCuresAnInnerPlaceWithTheHoldHandlerOnItsOwnRing) {
    InnerToolPanelView* panel = MakePanel({window});
    ASSERT_NE(panel, nullptr);
    InnerWindowToolView* tool = ToolIn(*panel, 1);
    ASSERT_NE(tool, nullptr);
    auto stage = std::make_shared<TestStage>("throat_germs", InteractionRecieverPlace::INNER_WINDOW);
    // One second makes the fill equal to the seconds held, which gives the 0.5 checked halfway.
    stage->interaction = std::make_shared<TestStage::Interaction>(1.0f, InteractionTypes::HOLD);
    spray->cures = {stage};
    Engine::GameObject* placeObject = content->Instantiate(
        *std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(
            R"({"name": "Inner", "rect": {"sizeDelta": [70, 70]}, "components": [{"type": "CircleCollider2D", "fields": {"radius": 35}},
              {"type": "InnerDiseasePlace", "fields": {"_diseaseContainer": "Disease"}}], "children": [)" + DiseaseChild("") + "]}",
            "Inner", "Inner.template.json")),
        nullptr);
    ASSERT_NE(placeObject, nullptr);
    placeObject->GetTransform().SetPosition({400, 300, 0});
    auto* place = placeObject->GetComponent<UI::Views::InnerDiseasePlace>();
    place->SetDisease(stage, Context());
    // As the mouth routes an inner tool: its record's handler.
    place->OnToolEnter().AddListener([&](IInteractionReciever* receiver) {
        // The record stores the handler by its Core interface, while OnToolEnter with a receiver
        // and a view is called through the UI one, hence the cast. A failed ASSERT in here returns
        // from the listener, not from the test.
        auto handler = std::dynamic_pointer_cast<UI::IInteractionsHandler>(spray->InteractionHandler());
        ASSERT_NE(handler, nullptr);
        handler->OnToolEnter(*receiver, *tool);
    });

    tool->OnBeginDrag();
    // The tool is placed before the hit test runs, since CheckOnDragging works from where the tool
    // is now.
    tool->RectTransform().SetPosition({400, 300, 0});
    tool->CheckOnDragging();
    Engine::GameObject& ring = tool->ProgressImage()->GetGameObject();
    // Checked without stepping a frame: the hit test, the place's signal and the handler's first
    // step all run inside CheckOnDragging.
    EXPECT_TRUE(ring.ActiveSelf()) << "the ring shows while the cure runs";
    EXPECT_EQ(ring.Parent(), &tool->AppearanceView()->Object()) << "and moves with the look";
    harness.StepSeconds(0.5f);
    EXPECT_NEAR(tool->ProgressImage()->FillAmount(), 0.5f, 0.05f);
    // Together with the half second above this makes 1.1 s, a little past the end of the 1 s
    // stage.
    harness.StepSeconds(0.6f);
    // The receiver reports itself interactible after its cure has ended, so this is the sign that
    // the stage completed and was not just interrupted.
    EXPECT_TRUE(place->Container()->IsInteractible());
    EXPECT_FALSE(ring.ActiveSelf()) << "hidden at the end";
}

}  // namespace
