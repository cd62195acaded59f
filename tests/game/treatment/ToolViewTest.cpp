// The draggable tool on real teeth with colliders: which places it enters and leaves
// under its working point, the snap onto a receiver, the turns, the retirement and
// the skin's finish.

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/content/AssetBundle.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/state/ToolsConfigModel.h"
#include "game/treatment/scene/places/ToothView.h"
#include "game/treatment/scene/receivers/DiseaseView.h"
#include "game/treatment/tools/ToolAppearanceView.h"
#include "game/treatment/tools/ToolView.h"
#include "tests/game/treatment/MouthFixture.h"

using namespace QuenbyKids::Molari;
using namespace QuenbyKids::Molari::UI::Views;

namespace {

// The smallest tool: its skin is the child "Skin"; it would cure anything.
class TestTool final : public ToolView {
public:
    // Finds the skin by its child name and hands it to the base class, then marks the tool active.
    // MakeTool runs this right after building the object, so the tests get a tool that already has
    // its skin.
    void Init() {
        SetAppearanceView(GetGameObject().Find("Skin")->GetComponent<ToolAppearanceView>());
        SetIsActive(true);
    }
    bool CanInteract(IInteractionReciever&) const override { return true; }
    bool CanInteractWithAny(const Places&) const override { return true; }
    // Passes back the places it was given unchanged, so nothing is filtered out here. Which places
    // raise enter and exit is therefore decided by the tool's base class and the teeth.
    bool GetInteractiblePlaces(const Places& places, Places& out) const override {
        out = places;
        return true;
    }
};

// Compares x and y separately with a tolerance of 0.001 and ignores z.
bool Near(Engine::Vec3 a, Engine::Vec3 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

class ToolViewTest : public MouthFixture {
protected:
    ToolViewTest() {
        // The Animator in MakeTool names its controller by a path below the harness's resource
        // folder, so the record has to be there first. copy_file fails if the target exists, so
        // the folder must not hold this file yet.
        std::filesystem::copy_file(std::filesystem::path(GAME_RESOURCES) / "Animations/ToolSkin.record.json",
                                   harness.GetPaths().resources / "Animations/ToolSkin.record.json");
        // The JSON in MakeTool refers to both components by these type names, so they are
        // registered before a tool is built.
        components.Add<ToolAppearanceView>("ToolAppearanceView");
        components.Add<TestTool>("TestTool");
    }

    // A tool whose working point sits `snap` from the skin's centre.
    TestTool& MakeTool(Engine::Vec2 snap = {}, bool endAnimation = true, float draggingAngle = 0) {
        // The snap point is a child of the skin, so it moves and turns with it. The offset is
        // measured from the skin's centre: a snap of {30, -20} puts the working point 30 right of
        // it and 20 below.
        auto& object = Make("Tool", R"({"name": "Tool", "rect": {"sizeDelta": [140, 140]}, "components": [{"type": "TestTool"}],
          "children": [{"name": "Skin", "rect": {"sizeDelta": [140, 140]},
            "components": [{"type": "ToolAppearanceView", "fields": {"_snapPoint": "Skin/SnapPoint", "_draggingAngle": )" +
                                         std::to_string(draggingAngle) + R"(, "_hasEndAnimation": )" + (endAnimation ? "true" : "false") +
                                         R"(}}, {"type": "Animator", "fields": {"controller": "Animations/ToolSkin"}}],
            "children": [{"name": "SnapPoint", "rect": {"sizeDelta": [0, 0], "anchoredPosition": [)" +
                                         std::to_string(snap.x) + ", " + std::to_string(snap.y) + "]}}]}]}");
        auto* tool = object.GetComponent<TestTool>();
        tool->Init();
        return *tool;
    }

    // A tooth centred at (x, 200), `width` wide, with a stage unless `clean`; its events go to the log.
    ToothView& MakePlace(const std::string& name, float x, float width, bool clean = false) {
        // The same width goes into the rect and the collider, so the area that is hit matches the
        // tooth. Width 200 at x 200 covers 100 to 300.
        auto& object = Make("Tooth", R"({"name": "Tooth", "rect": {"sizeDelta": [)" + std::to_string(width) + R"(, 100]},
          "components": [{"type": "BoxCollider2D", "fields": {"size": [)" + std::to_string(width) + R"(, 100]}},
            {"type": "ToothView", "fields": {"_diseaseContainer": "Disease", "_highlightAnchor": "."}}],
          "children": [)" + DiseaseChild("") + "]}");
        object.GetTransform().SetPosition({x, 200, 0});
        auto* tooth = object.GetComponent<ToothView>();
        if (!clean) tooth->SetDisease(std::make_shared<TestStage>("caries"), nullptr);
        // The name is captured by value because the parameter refers to a string that may be gone
        // when the event fires.
        tooth->OnToolEnter().AddListener([this, name](IInteractionReciever*) { log.push_back("enter " + name); });
        tooth->OnToolExit().AddListener([this, name](IInteractionReciever*) { log.push_back("exit " + name); });
        return *tooth;
    }

    // Puts finger 0 down on the first call and moves it on later ones. The height stays at 200,
    // the centre line of the teeth from MakePlace, so x alone decides what is under the finger.
    void Touch(float x) {
        auto& input = harness.GetWorld().GetInput();
        if (input.TouchCount() == 0) input.BeginTouch(0, {x, 200});
        else input.MoveTouch(0, {x, 200});
    }

    std::vector<std::string> log;
};

TEST_F(ToolViewTest, EntersAndLeavesDiseasedPlacesUnderTheWorkingPoint) {
    // A spans x 100..300 with B (40 wide) inside it at 270; D follows A at 300..500;
    // C at 500..700 is clean; E at 800 is hit only on its receiver.
    constexpr float kA = 150, kAB = 270, kD = 400, kC = 600, kE = 800, kNone = 1000;
    // Negative entries in the moves are commands rather than positions; the real stops are all
    // positive, so the two cannot be confused.
    constexpr float kSnap = -1, kEnd = -2;
    struct Case {
        const char* what;
        bool bFirst;  // B made before A, so the query lists B first
        std::vector<float> moves;
        std::vector<std::string> expected;
    };
    // At 150 the point is in A alone. At 270 it is in A and also in B, which spans 250 to 290, so
    // the first two rows differ just in which of the two the query lists first.
    const Case cases[] = {
        {"the entered place is kept when it comes first", false, {kA, kAB}, {"enter A"}},
        {"another place first: exit, then enter", true, {kA, kAB}, {"enter A", "exit A", "enter B"}},
        {"straight onto the next place", false, {kA, kD}, {"enter A", "exit A", "enter D"}},
        {"a clean place raises nothing", false, {kC}, {}},
        {"leaving for a clean place exits once", false, {kA, kC, kNone}, {"enter A", "exit A"}},
        {"coming back enters again", false, {kA, kNone, kA}, {"enter A", "exit A", "enter A"}},
        {"a receiver's own collider counts for its place", false, {kE, kNone}, {"enter E", "exit E"}},
        {"release over a place exits after the end signal", false, {kA, kEnd}, {"enter A", "end", "exit A"}},
        {"a snapped tool ignores the finger", false, {kA, kSnap, kD, kNone}, {"enter A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also drops whatever the previous case logged while it was being taken down.
        log.clear();
        // Everything a case builds hangs below this object, so one call can switch the case off at
        // the end.
        auto& root = harness.GetWorld().CreateObject("Case");
        auto place = [&](const std::string& name, float x, float width, bool clean = false) -> ToothView& {
            ToothView& made = MakePlace(name, x, width, clean);
            made.GetGameObject().SetParent(&root);
            return made;
        };
        // Exactly one of the two B lines runs, before or after A, which sets the creation order
        // the query follows.
        if (c.bFirst) place("B", kAB, 40);
        ToothView& a = place("A", 200, 200);
        if (!c.bFirst) place("B", kAB, 40);
        place("D", kD, 200);
        place("C", kC, 200, true);
        ToothView& e = place("E", kE, 100);
        // With the tooth's own box off, a hit at 800 has to come through the box on its Disease
        // child and be traced back to the tooth.
        e.GetGameObject().GetComponent<Engine::BoxCollider2D>()->SetEnabled(false);
        e.GetGameObject().Find("Disease")->AddComponent<Engine::BoxCollider2D>().SetSize({100, 100});

        TestTool& tool = MakeTool();
        tool.GetGameObject().SetParent(&root);
        tool.OnEndDragSignal().AddListener([this](ToolView*) { log.push_back("end"); });
        // The finger goes down at 1000, right of E's edge at 850, before the drag begins. The drag
        // then starts over no place and the log starts empty.
        Touch(kNone);
        tool.OnBeginDrag();
        Engine::Vec3 snappedAt{};
        for (float x : c.moves) {
            // Comparing floats exactly is fine here, as both sides come from the same constant
            // without arithmetic.
            if (x == kSnap) {
                tool.SnapToPlace(*a.Container());
                snappedAt = tool.RectTransform().Position();
            } else if (x == kEnd) {
                tool.OnEndDrag();
            } else {
                Touch(x);
                tool.OnDrag();
            }
        }
        EXPECT_EQ(log, c.expected);
        // An x of 0 means the case had no snap step; A's receiver lies near x 200, so a real snap
        // leaves another value. The finger has moved to 400 and 1000 since, and the tool must not
        // have followed.
        if (snappedAt.x != 0) {
            EXPECT_TRUE(Near(tool.RectTransform().Position(), snappedAt)) << "the snapped tool stays";
            EXPECT_FALSE(tool.IsDragged());
        }
        // The touch is ended so that the next case begins a fresh one. The old teeth are switched
        // off because they stand at the same x as the next case's and would be found by its
        // queries.
        harness.GetWorld().GetInput().EndTouch(0);
        root.SetActive(false);
        harness.Step();
    }
}

TEST_F(ToolViewTest, APointerDragOnTheSkinCarriesTheToolOverAPlaceAndBack) {
    // The other tests call the drag methods directly. Here the press has to find the skin by
    // itself, which takes an event system, a canvas and a raycaster.
    harness.GetWorld().CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
    auto& canvas = harness.GetWorld().CreateObject("Canvas");
    canvas.GetTransform().MakeRect();
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::GraphicRaycaster>();
    MakePlace("A", 600, 100);
    auto& slotObject = harness.GetWorld().CreateObject("Slot", &canvas);
    slotObject.GetTransform().MakeRect();
    slotObject.GetTransform().SetPosition({200, 500, 0});
    TestTool& tool = MakeTool();
    tool.GetGameObject().SetParent(&slotObject, false);
    tool.RectTransform().SetAnchoredPosition({0, 0});
    // Taken before the drag as the spot the tool has to return to.
    const Engine::Vec3 slot = tool.RectTransform().Position();
    ASSERT_TRUE(Near(slot, {200, 500, 0}));
    std::vector<std::string> seen;
    // Copies the log at the moment of the end signal. It holds just the enter, while the full log
    // later has the exit too, which proves that the exit comes after the signal.
    tool.OnEndDragSignal().AddListener([&](ToolView*) { seen = log; });
    harness.Step();

    harness.Drag({200, 500}, {600, 200}, 8);
    EXPECT_EQ(seen, std::vector<std::string>{"enter A"}) << "the skin took the press and the drag followed the finger";
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A"}));
    EXPECT_FALSE(tool.IsDragged());
    EXPECT_TRUE(Near(tool.RectTransform().Position(), slot)) << "back at its anchor";
}

// The origin is expected before a touch and again after one has ended, so a position remembered
// from the last touch would fail the third check.
TEST_F(ToolViewTest, WithNoTouchTheInputIsTheOrigin) {
    TestTool& tool = MakeTool();
    EXPECT_TRUE(Near({tool.GetInputPosition().x, tool.GetInputPosition().y, 0}, {0, 0, 0}));
    Touch(300);
    EXPECT_TRUE(Near({tool.GetInputPosition().x, tool.GetInputPosition().y, 0}, {300, 200, 0}));
    harness.GetWorld().GetInput().EndTouch(0);
    harness.Step();
    EXPECT_TRUE(Near({tool.GetInputPosition().x, tool.GetInputPosition().y, 0}, {0, 0, 0}));
}

// The parent is turned by 30 degrees, the tool by 15 more and the tooth by -20, and the working
// point is off centre. A snap that mixed up local and world coordinates, or moved the tool's
// centre onto the goal, would miss.
TEST_F(ToolViewTest, SnapPutsTheWorkingPointOnTheReceiversPointUnderARotatedOffsetParent) {
    ToothView& tooth = MakePlace("A", 700, 72);
    tooth.GetTransform().SetRotation(-20);
    auto& parent = harness.GetWorld().CreateObject("Parent");
    parent.GetTransform().MakeRect();
    parent.GetTransform().SetPosition({400, 100, 0});
    parent.GetTransform().SetRotation(30);
    TestTool& tool = MakeTool({30, -20});
    tool.GetGameObject().SetParent(&parent, false);
    tool.RectTransform().SetAnchoredPosition({10, 5});
    tool.RectTransform().SetLocalRotation(15);
    const float rotation = tool.RectTransform().Rotation();

    tool.SnapToPlace(*tooth.Container());
    const Engine::Vec3 goal = tooth.Container()->SnapPoint()->GetTransform().Position();
    auto* skin = tool.AppearanceView();
    EXPECT_TRUE(Near(skin->SnapPoint()->Position(), goal));
    EXPECT_EQ(tool.GetGameObject().Parent(), &parent);
    // The snap may move the tool but must leave its parent and its rotation as they were.
    EXPECT_NEAR(tool.RectTransform().Rotation(), rotation, 1e-3f);
    EXPECT_FALSE(dynamic_cast<ToolAppearanceView*>(skin)->RaycastTarget());
}

TEST_F(ToolViewTest, TheDragTurnsTheToolAndTheReturnTurnsItBack) {
    TestTool& tool = MakeTool({}, true, -10);
    auto* skin = dynamic_cast<ToolAppearanceView*>(tool.AppearanceView());
    // Shifts the skin off its place so that the check for {0, 0} after the drag begins shows a
    // real reset.
    skin->RectTransform().SetAnchoredPosition({12, 7});
    Touch(300);
    tool.OnBeginDrag();
    EXPECT_FALSE(skin->RaycastTarget());
    EXPECT_TRUE(skin->Animator()->GetBool("IsSelect"));
    EXPECT_TRUE(Near({skin->RectTransform().AnchoredPosition().x, skin->RectTransform().AnchoredPosition().y, 0}, {0, 0, 0}));
    EXPECT_NEAR(tool.RectTransform().Rotation(), 0, 1e-3f) << "the first frame shows the start";
    harness.StepSeconds(0.125f);
    // After 0.125 s the turn must be somewhere near half of -10; the band from -3 to -7 leaves
    // room for easing and frame steps. At 0.325 s in total it must be complete.
    const float half = tool.RectTransform().Rotation();
    EXPECT_LT(half, -3);
    EXPECT_GT(half, -7);
    harness.StepSeconds(0.2f);
    EXPECT_NEAR(tool.RectTransform().Rotation(), -10, 1e-3f);

    // Let go: a pointer target again, deselected, and a second's turn back to 0.
    tool.OnEndDrag();
    EXPECT_TRUE(skin->RaycastTarget());
    EXPECT_FALSE(skin->Animator()->GetBool("IsSelect"));
    EXPECT_FALSE(tool.IsDragged());
    harness.StepSeconds(0.5f);
    // Half a second into the return the tool must still be visibly turned, so a jump straight back
    // to 0 fails. The next check comes at 1.1 s, just past the full second.
    EXPECT_LT(tool.RectTransform().Rotation(), -2);
    harness.StepSeconds(0.6f);
    EXPECT_NEAR(tool.RectTransform().Rotation(), 0, 1e-3f);

    // A hidden tool does not turn.
    tool.Toggle(false);
    // The turn is asked for while the tool is hidden. After it is shown again the test waits 0.3
    // s, three times the requested duration, so a turn that was merely postponed would show up
    // too.
    tool.RotateTo(90, 0.1f);
    tool.Toggle(true);
    harness.StepSeconds(0.3f);
    EXPECT_NEAR(tool.RectTransform().Rotation(), 0, 1e-3f);
}

TEST_F(ToolViewTest, RetirementIsAnnouncedOnce) {
    TestTool& tool = MakeTool();
    std::vector<bool> announced;
    tool.OnSetInactive().AddListener([&](ToolView* t, bool second) {
        EXPECT_EQ(t, &tool);
        announced.push_back(second);
    });
    // The two calls pass different flags. The expected list {true} shows that the first flag
    // reaches the listeners and that the second call raises nothing.
    tool.SetInactive(true);
    tool.SetInactive(false);
    EXPECT_EQ(announced, std::vector<bool>{true});
    EXPECT_FALSE(tool.IsActive());
    EXPECT_FALSE(tool.GetGameObject().ActiveSelf());
}

TEST_F(ToolViewTest, TheFinishCallsBackAtOnceOrAtTheEndOfItsAnimation) {
    for (bool endAnimation : {false, true}) {
        SCOPED_TRACE(endAnimation ? "with a finish animation" : "without one");
        TestTool& tool = MakeTool({}, endAnimation);
        auto* skin = dynamic_cast<ToolAppearanceView*>(tool.AppearanceView());
        int called = 0;
        // Without a finish animation the callback runs inside this call, so the count is already 1
        // on the next line. With one, the call just sets IsFinish and the callback waits for the
        // animation's event.
        skin->OnFinish([&] { ++called; });
        EXPECT_EQ(called, endAnimation ? 0 : 1);
        EXPECT_EQ(skin->Animator()->GetBool("IsFinish"), endAnimation);
        if (!endAnimation) continue;
        // The checks fall at 0.3 s and 0.7 s, on either side of the event, and then at 1.7 s to
        // catch a repeat.
        harness.StepSeconds(0.3f);
        EXPECT_EQ(called, 0);
        harness.StepSeconds(0.4f);  // the animation's event at 0.5 s
        EXPECT_EQ(called, 1);
        EXPECT_FALSE(skin->Animator()->GetBool("IsFinish"));
        harness.StepSeconds(1.0f);
        EXPECT_EQ(called, 1) << "the finish plays once";
    }
}

TEST_F(ToolViewTest, CureBeginAndEndReachTheSkin) {
    TestTool& tool = MakeTool();
    auto* skin = dynamic_cast<ToolAppearanceView*>(tool.AppearanceView());
    std::vector<std::string> events;
    tool.OnInteractionBegin().AddListener([&](ToolView*) { events.push_back("begin"); });
    tool.OnInteractionEnd().AddListener([&](ToolView*) { events.push_back("end"); });
    // No frame is stepped before the checks, so the animator must change state within the call
    // itself.
    tool.InteractionBegin();
    EXPECT_EQ(skin->Animator()->CurrentStateName(), "Open");
    EXPECT_TRUE(skin->Animator()->GetBool("OnIsInteract"));
    // Moves the skin away first, since otherwise the zero expected after the end would hold
    // without a reset.
    skin->RectTransform().SetAnchoredPosition({5, 5});
    tool.InteractionEnd(false, true, true, {});
    EXPECT_FALSE(skin->Animator()->GetBool("OnIsInteract"));
    EXPECT_EQ(skin->RectTransform().AnchoredPosition().x, 0) << "a drop puts the skin back";
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(ToolViewTest, EveryShippedSkinIsADrawnToolWithAWorkingPointAndAFinish) {
    // The fixture has already put ToolSkin.record.json into this folder, so the copy needs
    // overwrite_existing.
    std::filesystem::copy(GAME_RESOURCES, harness.GetPaths().resources,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path folder = std::filesystem::path(BUILD_STREAMING_ASSETS) / "LinuxDesktopBundles";
    auto bundle = content->Bundles().LoadFromFile(folder / "tools_and_diseases");
    ASSERT_NE(bundle, nullptr);
    auto tools = bundle->LoadAsset<Core::Config::ToolsConfigModel>(Core::Config::ToolsConfigModel::ASSET_NAME);
    ASSERT_NE(tools, nullptr);
    int skins = 0;
    for (const auto& tool : tools->Tools()) {
        for (const auto& skin : tool->Skins()) {
            // Counts on across tools, so the number in the trace is the skin's place in the whole
            // list, not within its tool.
            ++skins;
            SCOPED_TRACE(tool->Name() + " skin " + std::to_string(skins));
            ASSERT_TRUE(skin.Appearance);
            Engine::GameObject* look = content->Instantiate(*skin.Appearance.asset);
            ASSERT_NE(look, nullptr);
            auto* view = look->GetComponent<ToolAppearanceView>();
            ASSERT_NE(view, nullptr);
            ASSERT_NE(view->SnapPoint(), nullptr);
            // A skin that used its own transform as working point would pass the null check above,
            // so that is ruled out separately.
            EXPECT_NE(view->SnapPoint(), &view->RectTransform());
            EXPECT_FLOAT_EQ(view->DraggingAngle(), -10);
            EXPECT_TRUE(view->HasEndAnimation());
            ASSERT_NE(view->Animator(), nullptr);
            int finished = 0;
            view->OnFinish([&] { ++finished; });
            harness.StepSeconds(1.0f);
            EXPECT_EQ(finished, 1) << "the finish animation must call back";
            // The skin goes before the iteration ends, because its finish callback refers to the
            // local counter.
            harness.GetWorld().DestroyImmediate(*look);
        }
    }
    // 4 × 3 + 8 × 2 = 28. The count also fails if the list is empty, when the loops above would
    // check nothing.
    EXPECT_EQ(skins, 28);  // the twelve tools: four with three skins, eight with two
    for (const auto& line : harness.Logs().Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

}  // namespace
