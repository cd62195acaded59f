// The clean room's objects on a headless World: garbage into the bucket, the clean
// tools' hit test on dirt patches, the mop's pick-up and the star pool's cooldown.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/treatment/cleanroom/BucketView.h"
#include "game/treatment/cleanroom/CleanCabinetTool.h"
#include "game/treatment/cleanroom/CleanStarView.h"
#include "game/treatment/cleanroom/GarbageView.h"
#include "game/treatment/cleanroom/StarPoolManager.h"
#include "game/treatment/scene/receivers/DirtView.h"
#include "game/treatment/tools/ToolAppearanceView.h"
#include "tests/game/treatment/MouthFixture.h"

using namespace QuenbyKids::Molari;
using namespace QuenbyKids::Molari::UI::Views;

namespace {

// Garbage, tools and dirt write what happens to them into one shared log, so a test can compare
// the order of signals across objects.
class CleanRoomObjectsTest : public MouthFixture {
protected:
    CleanRoomObjectsTest() {
        // Templates name components by text, so each type has to be registered under that name
        // before an object using it is made.
        components.Add<ToolAppearanceView>("ToolAppearanceView");
        components.Add<CleanTool>("CleanTool");
        components.Add<CleanCabinetTool>("CleanCabinetTool");
        components.Add<GarbageView>("GarbageView");
        components.Add<BucketView>("BucketView");
        components.Add<UI::CleanStarView>("CleanStarView");
        components.Add<UI::StarPoolManager>("StarPoolManager");
    }

    // A 100 x 100 bucket centred at (500, 300) with its tip.
    BucketView& MakeBucket() {
        // The collider is as large as the rect, and the tip starts hidden, so seeing it active
        // later means the bucket showed it.
        auto& object = Make("Bucket", R"({"name": "Bucket", "rect": {"sizeDelta": [100, 100]},
          "components": [{"type": "BoxCollider2D", "fields": {"size": [100, 100]}}, {"type": "BucketView", "fields": {"m_Tip": "Tip"}}],
          "children": [{"name": "Tip", "active": false}]})");
        object.GetTransform().SetPosition({500, 300, 0});
        return *object.GetComponent<BucketView>();
    }
    GarbageView& MakeGarbage() {
        auto& object = Make("Garbage", R"({"name": "Garbage", "rect": {"sizeDelta": [40, 40], "anchoredPosition": [100, 100]},
          "components": [{"type": "GarbageView"}]})");
        auto* piece = object.GetComponent<GarbageView>();
        // The three listeners write words in the order they are called, which lets a test tell
        // "end" before "in" from the reverse.
        piece->OnDeactivate().AddListener([this](GarbageView*) { log.push_back("in"); });
        piece->OnGarbageBeginDrag().AddListener([this](GarbageView*) { log.push_back("begin"); });
        piece->OnGarbageEndDrag().AddListener([this](GarbageView*) { log.push_back("end"); });
        return *piece;
    }
    // A dirt patch 100 x 100 centred at (x, 200).
    DirtView& MakeDirt(const std::string& name, float x) {
        auto& object = Make("Dirt", R"({"name": "Dirt", "rect": {"sizeDelta": [100, 100]},
          "components": [{"type": "BoxCollider2D", "fields": {"size": [100, 100]}}, {"type": "DirtView"}]})");
        object.GetTransform().SetPosition({x, 200, 0});
        auto* dirt = object.GetComponent<DirtView>();
        // The name is captured by value because the listener outlives this call.
        dirt->OnToolEnter().AddListener([this, name](IInteractionReciever*) { log.push_back("enter " + name); });
        dirt->OnToolExit().AddListener([this, name](IInteractionReciever*) { log.push_back("exit " + name); });
        return *dirt;
    }
    template <class T>
    T& MakeTool(const std::string& type) {
        // The type name is spliced between two raw strings and must be the registered name of T;
        // with another name GetComponent finds nothing and the dereference fails. The place (30,
        // 40) is what a released tool is expected to return to.
        auto& object = Make("Mop", R"({"name": "Mop", "rect": {"sizeDelta": [100, 100], "anchoredPosition": [30, 40]},
          "components": [{"type": ")" + type + R"(", "fields": {"_thisAppearance": "Skin"}}],
          "children": [{"name": "Skin", "rect": {"sizeDelta": [100, 100]},
            "components": [{"type": "ToolAppearanceView", "fields": {"_snapPoint": "Skin/SnapPoint"}}],
            "children": [{"name": "SnapPoint", "rect": {"sizeDelta": [0, 0]}}]}]})");
        return *object.GetComponent<T>();
    }
    void Touch(Engine::Vec2 at) {
        auto& input = harness.GetWorld().GetInput();
        // The first call puts the finger down and later ones move it. After EndTouch the next call
        // puts it down again, so a loop can use this for each case.
        if (input.TouchCount() == 0) input.BeginTouch(0, at);
        else input.MoveTouch(0, at);
    }

    std::vector<std::string> log;
};

// What counts is a tiny box around the pivot, not the piece's 40 px rect. At x = 549 the box is
// over the bucket. At 551 it starts at 550.5, past the edge at 550, although the picture, 531 to
// 571, still overlaps.
TEST_F(CleanRoomObjectsTest, GarbageFollowsTheTouchAndGoesInOnlyWithItsPivotOverTheBucket) {
    struct Case {
        const char* what;
        Engine::Vec2 drop;
        bool in;
    };
    // The bucket spans x 450..550; the piece's 1 x 1 box reaches 0.5 px beyond its pivot.
    const Case cases[] = {
        {"pivot inside the bucket's edge", {549.0f, 300.0f}, true},
        {"1 px outside the bucket", {551.0f, 300.0f}, false},
        {"far away", {100.0f, 600.0f}, false},
    };
    // One bucket serves all cases, while each case gets a fresh piece, since one that went in is
    // inactive.
    BucketView& bucket = MakeBucket();
    Engine::GameObject& tip = *bucket.GetGameObject().Find("Tip");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        GarbageView& piece = MakeGarbage();
        const Engine::Vec2 lying = piece.GetTransform().AnchoredPosition();
        // The touch has to exist before BeginDrag, and it starts away from the bucket, so the
        // result depends on the drop point alone.
        Touch({200, 200});
        piece.BeginDrag();
        EXPECT_TRUE(tip.ActiveSelf());
        Touch(c.drop);
        piece.Drag();
        const Engine::Vec3 at = piece.GetTransform().Position();
        // The pivot sits exactly on the finger, with no offset kept from the point where the piece
        // was grabbed.
        EXPECT_FLOAT_EQ(at.x, c.drop.x);
        EXPECT_FLOAT_EQ(at.y, c.drop.y);
        piece.EndDrag();
        EXPECT_FALSE(tip.ActiveSelf());
        EXPECT_EQ(piece.IsActive(), !c.in);
        EXPECT_FALSE(piece.IsDragged());
        if (c.in) {
            // The drag is reported over before the piece is reported in, so a listener to "in"
            // deals with a piece no longer held.
            EXPECT_EQ(log, (std::vector<std::string>{"begin", "end", "in"}));
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
            EXPECT_FLOAT_EQ(piece.GetTransform().AnchoredPosition().x, lying.x);
            EXPECT_FLOAT_EQ(piece.GetTransform().AnchoredPosition().y, lying.y);
        }
        // Lifts the finger so that the next case begins a new touch instead of moving this one.
        harness.GetWorld().GetInput().EndTouch(0);
        harness.Step();
    }
}

// With no bucket the drag must not rely on one: Instance() is null and GetPos() gives zero. The
// finger is at (500, 300), where other tests put the bucket, and still the piece goes back.
TEST_F(CleanRoomObjectsTest, WithoutABucketAPieceIsStillDraggedAndReturns) {
    GarbageView& piece = MakeGarbage();
    const Engine::Vec2 lying = piece.GetTransform().AnchoredPosition();
    EXPECT_EQ(BucketView::Instance(), nullptr);
    EXPECT_FLOAT_EQ(BucketView::GetPos().x, 0.0f);
    Touch({500, 300});
    piece.BeginDrag();
    piece.Drag();
    piece.EndDrag();
    EXPECT_TRUE(piece.IsActive());
    EXPECT_FLOAT_EQ(piece.GetTransform().AnchoredPosition().x, lying.x);
}

// Each bucket that is enabled takes over as the current one, so switching first off and on brings
// it back in front of second.
TEST_F(CleanRoomObjectsTest, TheBucketEnabledLastIsTheOneUsed) {
    BucketView& first = MakeBucket();
    BucketView& second = MakeBucket();
    second.GetTransform().SetPosition({700, 100, 0});
    EXPECT_EQ(BucketView::Instance(), &second);
    first.GetGameObject().SetActive(false);
    first.GetGameObject().SetActive(true);
    EXPECT_EQ(BucketView::Instance(), &first);
    EXPECT_FLOAT_EQ(BucketView::GetPos().x, 500.0f);
    harness.GetWorld().Destroy(first.GetGameObject());
    // The object really goes at the end of the frame. After that there is no current bucket, even
    // though second is still enabled: nothing falls back to an earlier one.
    harness.Step();
    EXPECT_EQ(BucketView::Instance(), nullptr);
}

// A covers x 150 to 250 and B 250 to 350. The tool's point is 50 left of the finger, so the
// touches at 250, 340 and 900 put it at 200 in A, at 290 in B and at 850 over nothing. Going from
// A to B gives no "exit A"; only leaving for empty space gives an exit.
TEST_F(CleanRoomObjectsTest, ACleanToolEntersDirtWithoutExitingWhenMovingStraightOntoTheNext) {
    MakeDirt("A", 200);
    MakeDirt("B", 300);
    auto& tool = MakeTool<CleanTool>("CleanTool");
    std::vector<std::string> selection;
    tool.OnSelected().AddListener([&](ToolView*) { selection.push_back("selected"); });
    tool.OnDeselected().AddListener([&](ToolView*) { selection.push_back("deselected"); });
    Touch({250, 150});  // the tool sits 50 left and 50 above the finger
    tool.OnBeginDrag();
    EXPECT_TRUE(tool.IsSelected());
    const Engine::Vec2 input = tool.GetInputPosition();
    EXPECT_FLOAT_EQ(input.x, 200.0f);
    EXPECT_FLOAT_EQ(input.y, 200.0f);
    tool.OnDrag();
    Touch({340, 150});
    tool.OnDrag();
    Touch({900, 150});
    tool.OnDrag();
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter B", "exit B"}));
    tool.OnEndDrag();
    EXPECT_FALSE(tool.IsSelected());
    EXPECT_EQ(selection, (std::vector<std::string>{"selected", "deselected"}));
    EXPECT_FLOAT_EQ(tool.GetTransform().AnchoredPosition().x, 30.0f);
    EXPECT_FLOAT_EQ(tool.GetTransform().AnchoredPosition().y, 40.0f);
    IToolView::Places none;
    // Filled with one null entry beforehand, so that finding it empty proves the call clears it.
    // The call still answers true.
    IToolView::Places out{nullptr};
    EXPECT_TRUE(tool.GetInteractiblePlaces(none, out));
    EXPECT_TRUE(out.empty());
}

TEST_F(CleanRoomObjectsTest, TheMopIsMirroredWhileHeldAndAsksTheDirtForItsHint) {
    auto& mop = MakeTool<CleanCabinetTool>("CleanCabinetTool");
    int helps = 0;
    // The signal is static and lives on after the test, while the listener refers to the local
    // helps. It therefore has to be removed by its connection before the test returns.
    auto connection = CleanCabinetTool::OnShowHelp().AddListener([&] { ++helps; });
    Touch({500, 500});
    mop.OnBeginDrag();
    EXPECT_EQ(helps, 1);
    // Mirrored by a negative x scale, which the end of the drag has to set back to 1, or the mop
    // would lie the wrong way round.
    EXPECT_FLOAT_EQ(mop.GetTransform().LocalScale().x, -1.0f);
    EXPECT_NE(mop.SnapPoint(), nullptr);
    mop.OnEndDrag();
    EXPECT_FLOAT_EQ(mop.GetTransform().LocalScale().x, 1.0f);
    CleanCabinetTool::OnShowHelp().RemoveListener(connection);
    // Not in a treatment scene: no handler to take.
    EXPECT_EQ(mop.InteractionHandler(), nullptr);
}

TEST_F(CleanRoomObjectsTest, PickingUpTheMopShowsTheHintOfEveryShownPatchOnly) {
    // The hint's colour ends in 00, fully transparent, so any alpha seen later comes from the
    // pick-up.
    auto make = [&](const std::string& name) -> Engine::Image& {
        auto& object = Make(name, R"({"name": "Dirt", "components": [{"type": "DirtView", "fields": {"m_HelpMop": "Help"}}],
          "children": [{"name": "Help", "components": [{"type": "Image", "fields": {"color": "#ffffff00"}}]}]})");
        return *object.Find("Help")->GetComponent<Engine::Image>();
    };
    Engine::Image& shown = make("Shown");
    Engine::Image& hidden = make("Hidden");
    // Hides the patch itself, the hint's parent; the reference to the hint's image stays usable
    // because nothing is destroyed.
    hidden.GetGameObject().Parent()->SetActive(false);
    auto& mop = MakeTool<CleanCabinetTool>("CleanCabinetTool");
    Touch({500, 500});
    mop.OnBeginDrag();
    // Long enough for the hint to reach its full alpha of about 0.75. The hidden patch must stay
    // at exactly 0.
    harness.StepSeconds(0.6f);
    EXPECT_NEAR(shown.GetColor().a, 0.75f, 0.02f);
    EXPECT_FLOAT_EQ(hidden.GetColor().a, 0.0f);
}

TEST_F(CleanRoomObjectsTest, TheMopFadesOutAndHides) {
    auto& mop = MakeTool<CleanCabinetTool>("CleanCabinetTool");
    // The skin made by MakeTool has no image, so one is added to give the fade something to work
    // on.
    mop.GetGameObject().Find("Skin")->AddComponent<Engine::Image>();
    mop.HideMop();
    // Two halves: after 0.3 s the mop must still be active, after 0.6 s it must not. Hiding it at
    // once would fail the first check.
    harness.StepSeconds(0.3f);
    EXPECT_TRUE(mop.GetGameObject().ActiveSelf());
    harness.StepSeconds(0.3f);
    EXPECT_FALSE(mop.GetGameObject().ActiveSelf());
}

TEST_F(CleanRoomObjectsTest, StarsAreHandedOutAtMostOncePerCooldown) {
    auto& poolObject = Make("Pool", R"({"name": "Pool", "components": [{"type": "StarPoolManager"}]})");
    auto& pool = *poolObject.GetComponent<UI::StarPoolManager>();
    // The pool gets its content before the first Spawn, which makes stars from a template.
    pool.SetContent(*content);
    auto star = Template("Star", R"({"name": "Star", "components": [{"type": "Image"}, {"type": "CleanStarView"}]})");
    struct Case {
        float apart;
        int stars;
    };
    for (const Case c : {Case{0.05f, 1}, Case{0.15f, 2}}) {
        SCOPED_TRACE(c.apart);
        // Also needed before the very first star of a case, because the star given in the case
        // before would otherwise hold this one back.
        harness.StepSeconds(0.5f);  // the last case's cooldown is over
        int given = 0;
        if (pool.Spawn(*star, nullptr, false) != nullptr) ++given;
        // Small steps of 0.01 s keep the wait close to what the case asks: about 5 frames for 0.05
        // s and 15 for 0.15 s. One star in the first case and two in the second put the cooldown
        // between those times.
        harness.StepSeconds(c.apart, 0.01f);
        // A null result is the normal answer during the cooldown, not an error.
        if (UI::CleanStarView* second = pool.Spawn(*star, nullptr, false)) {
            ++given;
            // A star lies over the room, so its image must not catch taps meant for what is below
            // it.
            EXPECT_FALSE(second->GetGameObject().GetComponent<Engine::Image>()->RaycastTarget());
        }
        EXPECT_EQ(given, c.stars);
    }
}

}  // namespace
