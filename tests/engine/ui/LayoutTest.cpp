/*
 * Checks where the layout groups put their children and how often they do so. The placement tests
 * build a small panel, let one frame run and compare the children's world rectangles with figures
 * worked out by hand; y grows upwards, so a rectangle's y is its lower edge and a row hanging from
 * the top has the larger values. The later test counts layout passes through a subclass: it
 * changes one thing in a settled scene, steps a frame, then checks both the number of passes and
 * the resulting position. Every expectation needs a step after the change, because setters alone
 * don't place anything the tests read.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/Screen.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace Engine;
using namespace UiTest;

namespace {

// A 300 x 200 panel at (100, 100) with `n` children of 50 x 40; returns the children's screen rectangles.
template <class Group, class Setup>
std::vector<Rect> Arrange(int n, Setup setup) {
    // The scene lives only for this call, so the rectangles are copied out before it and its
    // objects go away.
    UiScene s;
    GameObject& canvas = s.AddCanvas("canvas");
    GameObject& panel = s.AddBox("panel", canvas, {100, 100, 300, 200});
    auto& group = panel.AddComponent<Group>();
    std::vector<GameObject*> children;
    for (int i = 0; i < n; ++i) {
        // All children start on the same spot, so any spread in the result comes from the layout.
        GameObject& c = s.AddBox("c" + std::to_string(i), panel, {0, 0, 50, 40});
        c.GetTransform().SetPivot({0.5f, 0.5f});  // placement must respect any pivot
        children.push_back(&c);
    }
    // The settings are in place before the first step, so the first pass already uses them.
    setup(group);
    s.h.Step();  // the canvas applies layouts in its late update
    std::vector<Rect> out;
    for (GameObject* c : children) out.push_back(c->GetTransform().WorldRect());
    return out;
}

void ExpectRects(const std::vector<Rect>& got, const std::vector<Rect>& want) {
    // The sizes must match before the loop indexes both vectors. A fatal failure here leaves only
    // this helper; the calling test goes on to its next comparison.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 0.01f) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 0.01f) << i;
        EXPECT_NEAR(got[i].width, want[i].width, 0.01f) << i;
        EXPECT_NEAR(got[i].height, want[i].height, 0.01f) << i;
    }
}

}  // namespace

TEST(UiLayout, HorizontalRowWithPaddingSpacingAndAlignment) {
    // Padding 10 all round, spacing 5; upper left: the row starts at x 110 and hangs from y 290.
    ExpectRects(Arrange<HorizontalLayoutGroup>(3,
                                               [](HorizontalLayoutGroup& g) {
                                                   g.SetPadding({10, 10, 10, 10});
                                                   // Each child starts 50 + 5 after the one before:
                                                   // 110, 165, 220. The panel's top is 300, so y is 300
                                                   // - 10 - 40 = 250.
                                                   g.SetSpacing(5);
                                               }),
                {{110, 250, 50, 40}, {165, 250, 50, 40}, {220, 250, 50, 40}});
    // Middle centre: the 160-wide block is centred in the 280 x 180 inner rect.
    ExpectRects(Arrange<HorizontalLayoutGroup>(3,
                                               [](HorizontalLayoutGroup& g) {
                                                   g.SetPadding({10, 10, 10, 10});
                                                   g.SetSpacing(5);
                                                   // The block is 3 * 50 + 2 * 5 = 160 wide, so x
                                                   // starts at 110 + (280 - 160) / 2 = 170, and y is
                                                   // 110 + (180 - 40) / 2 = 180.
                                                   g.SetChildAlignment(TextAnchor::MiddleCenter);
                                               }),
                {{170, 180, 50, 40}, {225, 180, 50, 40}, {280, 180, 50, 40}});
    // Controlled and expanded: three equal shares of 300 - 2 * 5, full height.
    ExpectRects(Arrange<HorizontalLayoutGroup>(3,
                                               [](HorizontalLayoutGroup& g) {
                                                   g.SetSpacing(5);
                                                   g.SetChildControlWidth(true);
                                                   // The height fills the panel's 200 although only the
                                                   // width is told to expand. Each width is 290 / 3 =
                                                   // 96.6667, so the second child starts at 100 +
                                                   // 96.6667 + 5 = 201.6667.
                                                   g.SetChildControlHeight(true);
                                                   g.SetChildForceExpandWidth(true);
                                               }),
                {{100, 100, 96.6667f, 200}, {201.6667f, 100, 96.6667f, 200}, {303.3333f, 100, 96.6667f, 200}});
}

TEST(UiLayout, VerticalColumnFromTheTop) {
    ExpectRects(Arrange<VerticalLayoutGroup>(2,
                                             [](VerticalLayoutGroup& g) {
                                                 g.SetPadding({3, 3, 3, 3});
                                                 g.SetSpacing(7);
                                                 // The right edge is 400 - 3 = 397, so x is 347. The
                                                 // first child's y is 300 - 3 - 40 = 257 and the
                                                 // second's is 257 - 7 - 40 = 210.
                                                 g.SetChildAlignment(TextAnchor::UpperRight);
                                             }),
                {{347, 257, 50, 40}, {347, 210, 50, 40}});
}

TEST(UiLayout, GridFillsRowsAndWraps) {
    // Cells 60 x 60, spacing 10: four columns fit in 300 (4 * 60 + 3 * 10 = 270).
    ExpectRects(Arrange<GridLayoutGroup>(5,
                                         [](GridLayoutGroup& g) {
                                             g.SetCellSize({60, 60});
                                             // A fifth column would need 340, so the fifth child
                                             // wraps to y 240 - 70 = 170. The cell size replaces
                                             // the children's own 50 x 40.
                                             g.SetSpacing({10, 10});
                                         }),
                {{100, 240, 60, 60}, {170, 240, 60, 60}, {240, 240, 60, 60}, {310, 240, 60, 60}, {100, 170, 60, 60}});
    // Two fixed columns from the lower right corner.
    ExpectRects(Arrange<GridLayoutGroup>(3,
                                         [](GridLayoutGroup& g) {
                                             g.SetCellSize({60, 60});
                                             g.SetConstraint(GridConstraint::FixedColumnCount);
                                             g.SetConstraintCount(2);
                                             // The start corner changes the filling order, not the
                                             // block's place: two columns and two rows of 60 still
                                             // sit at the panel's upper left, covering x 100 to
                                             // 220 and y 180 to 300. The first child takes the
                                             // lower right cell at (160, 180), the second goes
                                             // left of it and the third starts the row above.
                                             g.SetStartCorner(GridCorner::LowerRight);
                                         }),
                {{160, 180, 60, 60}, {100, 180, 60, 60}, {160, 240, 60, 60}});
}

TEST(UiLayout, InactiveChildrenTakeNoPlace) {
    UiScene s;
    GameObject& canvas = s.AddCanvas("canvas");
    GameObject& panel = s.AddBox("panel", canvas, {0, 0, 300, 100});
    panel.AddComponent<HorizontalLayoutGroup>();
    GameObject& a = s.AddBox("a", panel, {0, 0, 50, 50});
    GameObject& b = s.AddBox("b", panel, {0, 0, 50, 50});
    GameObject& c = s.AddBox("c", panel, {0, 0, 50, 50});
    // With b active, c would start at 100; without it c moves up to 50, directly after a.
    b.SetActive(false);
    s.h.Step();
    EXPECT_NEAR(a.GetTransform().WorldRect().x, 0.0f, 0.01f);
    EXPECT_NEAR(c.GetTransform().WorldRect().x, 50.0f, 0.01f);
}

namespace {

// A row that counts its passes.
struct CountingRow final : HorizontalLayoutGroup {
    int runs = 0;
    // The base class still does the placing, so positions stay real while passes are counted.
    void SetLayout() override {
        ++runs;
        HorizontalLayoutGroup::SetLayout();
    }
};

// A 300 x 100 row at the canvas's origin with three 50 x 50 children a, b, c (each with a label),
// beside an unrelated box.
struct RowScene : UiScene {
    GameObject* canvas;
    GameObject* panel;
    CountingRow* row;
    GameObject* a;
    // Some cases destroy this object, after which the pointer must not be used; the checks read
    // only c and row.
    GameObject* b;
    GameObject* c;
    GameObject* outside;
    RowScene() {
        canvas = &AddCanvas("canvas");
        panel = &AddBox("panel", *canvas, {0, 0, 300, 100});
        row = &panel->AddComponent<CountingRow>();
        a = &AddBox("a", *panel, {0, 0, 50, 50});
        b = &AddBox("b", *panel, {0, 0, 50, 50});
        c = &AddBox("c", *panel, {0, 0, 50, 50});
        for (GameObject* o : {a, b, c}) AddBox("label", *o, {0, 0, 20, 20}, false);
        outside = &AddBox("outside", *canvas, {400, 0, 50, 50});
        // The scene settles here, so passes caused by building it are not counted against a case.
        h.Step();
        h.Step();
    }
};

}  // namespace

// Layouts run again only when one of their inputs changed, once, and put things where a full pass would.
TEST(UiLayout, RunsAgainOnlyWhenAnInputChanged) {
    struct Case {
        const char* change;
        // A plain function pointer, so the lambdas can't capture and reach everything through the
        // scene they are given.
        void (*apply)(RowScene&);
        // Passes expected in the one frame after apply returns; frames stepped inside apply don't
        // count.
        int runs;
        float cX;  // where c lands
    };
    // The positions follow from three 50-wide children without spacing, c at 100. Widening b to 80
    // gives 50 + 80 = 130, a spacing of 10 gives 100 + 2 * 10 = 120, and losing b gives 50. Moving
    // the group by 10 carries c to 110 without a pass, since children follow their parent.
    const Case cases[] = {
        {"nothing", [](RowScene&) {}, 0, 100},
        {"child added", [](RowScene& s) { s.AddBox("d", *s.panel, {0, 0, 50, 50}); }, 1, 100},
        {"child resized", [](RowScene& s) { s.b->GetTransform().SetSizeDelta({80, 50}); }, 1, 130},
        {"child switched off", [](RowScene& s) { s.b->SetActive(false); }, 1, 50},
        {"child switched on", [](RowScene& s) {
             s.b->SetActive(false);
             // The pass for switching b off happens in this frame, leaving only the one for
             // switching it back on to be counted.
             s.h.Step();
             s.b->SetActive(true);
         }, 1, 100},
        {"child destroyed now", [](RowScene& s) { s.world.DestroyImmediate(*s.b); }, 1, 50},
        {"child destroyed at the frame's end", [](RowScene& s) { s.world.Destroy(*s.b); }, 1, 50},
        {"child moved out", [](RowScene& s) { s.b->SetParent(s.canvas); }, 1, 50},
        {"children reordered", [](RowScene& s) { s.c->SetAsFirstSibling(); }, 1, 0},
        {"child moved by hand", [](RowScene& s) { s.c->GetTransform().SetAnchoredPosition({5, 5}); }, 1, 100},
        {"spacing changed", [](RowScene& s) { s.row->SetSpacing(10); }, 1, 120},
        {"group switched on after changes while off", [](RowScene& s) {
             s.row->SetEnabled(false);
             s.h.Step();
             // The change comes while the group is off and has to be picked up once it is enabled
             // again: c lands at 130, not at its old 100.
             s.b->GetTransform().SetSizeDelta({80, 50});
             s.h.Step();
             s.row->SetEnabled(true);
         }, 1, 130},
        {"group's object switched on after changes while off", [](RowScene& s) {
             s.panel->SetActive(false);
             s.h.Step();
             s.b->GetTransform().SetSizeDelta({80, 50});
             s.h.Step();
             s.panel->SetActive(true);
         }, 1, 130},
        {"group resized", [](RowScene& s) { s.panel->GetTransform().SetSizeDelta({400, 100}); }, 1, 100},
        {"group stretched with the screen", [](RowScene& s) {
             // Anchored to both sides with no extra width, the panel takes its width from its
             // parent. The step absorbs the passes this causes, so the counted one comes from the
             // screen's new size alone, with nothing set on the panel itself.
             s.panel->GetTransform().SetAnchors({0, 0}, {1, 0});
             s.panel->GetTransform().SetSizeDelta({0, 100});
             s.h.Step();
             s.world.GetScreen().SetSize(1000, 600);
         }, 1, 100},
        {"group moved", [](RowScene& s) { s.panel->GetTransform().SetAnchoredPosition({10, 0}); }, 0, 110},
        {"a child's child moved", [](RowScene& s) { s.a->Child(0)->GetTransform().SetAnchoredPosition({3, 3}); }, 0, 100},
        {"unrelated box moved", [](RowScene& s) { s.outside->GetTransform().SetAnchoredPosition({500, 0}); }, 0, 100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        // A new scene for each case keeps one change from leaking into the next.
        RowScene s;
        ASSERT_EQ(s.c->GetTransform().WorldRect().x, 100.0f);
        k.apply(s);
        // Read after apply, because several cases step frames of their own in there.
        const int before = s.row->runs;
        s.h.Step();
        EXPECT_EQ(s.row->runs - before, k.runs);
        EXPECT_NEAR(s.c->GetTransform().WorldRect().x, k.cX, 0.01f);
        // The children hang from the top of a 100-high panel, so y is 100 - 50 = 50, and no case
        // alters that height.
        EXPECT_NEAR(s.c->GetTransform().WorldRect().y, 50.0f, 0.01f);
        // Settled: the next frames run nothing.
        s.h.Step();
        s.h.Step();
        // A pass moves children, and a child moved by hand does ask for a new pass; the total must
        // stay the same here, or the layout would be triggering itself.
        EXPECT_EQ(s.row->runs - before, k.runs);
    }
}
