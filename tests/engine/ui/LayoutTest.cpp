#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace Engine;
using namespace UiTest;

namespace {

// A 300 x 200 panel at (100, 100) with `n` children of 50 x 40; returns the children's screen rectangles.
template <class Group, class Setup>
std::vector<Rect> Arrange(int n, Setup setup) {
    UiScene s;
    GameObject& canvas = s.AddCanvas("canvas");
    GameObject& panel = s.AddBox("panel", canvas, {100, 100, 300, 200});
    auto& group = panel.AddComponent<Group>();
    std::vector<GameObject*> children;
    for (int i = 0; i < n; ++i) {
        GameObject& c = s.AddBox("c" + std::to_string(i), panel, {0, 0, 50, 40});
        c.GetTransform().SetPivot({0.5f, 0.5f});  // placement must respect any pivot
        children.push_back(&c);
    }
    setup(group);
    s.h.Step();  // the canvas applies layouts in its late update
    std::vector<Rect> out;
    for (GameObject* c : children) out.push_back(c->GetTransform().WorldRect());
    return out;
}

void ExpectRects(const std::vector<Rect>& got, const std::vector<Rect>& want) {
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
                                                   g.SetSpacing(5);
                                               }),
                {{110, 250, 50, 40}, {165, 250, 50, 40}, {220, 250, 50, 40}});
    // Middle centre: the 160-wide block is centred in the 280 x 180 inner rect.
    ExpectRects(Arrange<HorizontalLayoutGroup>(3,
                                               [](HorizontalLayoutGroup& g) {
                                                   g.SetPadding({10, 10, 10, 10});
                                                   g.SetSpacing(5);
                                                   g.SetChildAlignment(TextAnchor::MiddleCenter);
                                               }),
                {{170, 180, 50, 40}, {225, 180, 50, 40}, {280, 180, 50, 40}});
    // Controlled and expanded: three equal shares of 300 - 2 * 5, full height.
    ExpectRects(Arrange<HorizontalLayoutGroup>(3,
                                               [](HorizontalLayoutGroup& g) {
                                                   g.SetSpacing(5);
                                                   g.SetChildControlWidth(true);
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
                                                 g.SetChildAlignment(TextAnchor::UpperRight);
                                             }),
                {{347, 257, 50, 40}, {347, 210, 50, 40}});
}

TEST(UiLayout, GridFillsRowsAndWraps) {
    // Cells 60 x 60, spacing 10: four columns fit in 300 (4 * 60 + 3 * 10 = 270).
    ExpectRects(Arrange<GridLayoutGroup>(5,
                                         [](GridLayoutGroup& g) {
                                             g.SetCellSize({60, 60});
                                             g.SetSpacing({10, 10});
                                         }),
                {{100, 240, 60, 60}, {170, 240, 60, 60}, {240, 240, 60, 60}, {310, 240, 60, 60}, {100, 170, 60, 60}});
    // Two fixed columns from the lower right corner.
    ExpectRects(Arrange<GridLayoutGroup>(3,
                                         [](GridLayoutGroup& g) {
                                             g.SetCellSize({60, 60});
                                             g.SetConstraint(GridConstraint::FixedColumnCount);
                                             g.SetConstraintCount(2);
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
    b.SetActive(false);
    s.h.Step();
    EXPECT_NEAR(a.GetTransform().WorldRect().x, 0.0f, 0.01f);
    EXPECT_NEAR(c.GetTransform().WorldRect().x, 50.0f, 0.01f);
}
