/*
 * Checks how a Transform turns local values into world placement, for plain objects under a
 * rotated, scaled parent and for rects laid out by anchors, pivot and size delta against their
 * parent or the screen. Sizes and positions are worked out by hand and compared with WorldRect and
 * Position. The last test reads a placement, changes one thing and reads again, so a stale cached
 * result would show.
 */
#include <gtest/gtest.h>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/testing/Harness.h"

using namespace Engine;

TEST(Transform, WorldPlacementThroughRotatedScaledParent) {
    Testing::Harness h;
    World& w = h.GetWorld();
    auto& p = w.CreateObject("p");
    auto& c = w.CreateObject("c", &p);
    p.GetTransform().SetPosition({100, 100, 0});
    p.GetTransform().SetLocalRotation(90.0f);
    p.GetTransform().SetLocalScale({2, 2, 1});
    c.GetTransform().SetLocalPosition({10, 0, 0});
    // The local point is scaled, rotated, then moved: (10, 0) becomes (20, 0), then (0, 20), then
    // (100, 120).
    const Vec3 pos = c.GetTransform().Position();
    EXPECT_NEAR(pos.x, 100.0f, 1e-3);
    EXPECT_NEAR(pos.y, 120.0f, 1e-3);
    // The same steps in reverse: (80, 100) lies (-20, 0) from the parent, turning back by 90
    // degrees gives (0, 20), and halving gives the local (0, 10).
    c.GetTransform().SetPosition({80, 100, 0});
    EXPECT_NEAR(c.GetTransform().LocalPosition().x, 0.0f, 1e-3);
    EXPECT_NEAR(c.GetTransform().LocalPosition().y, 10.0f, 1e-3);
    EXPECT_FLOAT_EQ(c.GetTransform().Rotation(), 90.0f);
    EXPECT_FLOAT_EQ(c.GetTransform().LossyScale().x, 2.0f);
}

TEST(Transform, RectLayoutAgainstScreenAndParent) {
    Testing::Harness h({.screenWidth = 800, .screenHeight = 600});
    World& w = h.GetWorld();
    // A full-screen root panel.
    auto& panel = w.CreateObject("panel");
    auto& pt = panel.GetTransform();
    // The anchors span the whole screen and the size delta is added to that span, so a delta of 0
    // gives exactly 800 x 600.
    pt.SetAnchors({0, 0}, {1, 1});
    pt.SetSizeDelta({0, 0});
    EXPECT_EQ(pt.Size(), (Vec2{800, 600}));
    EXPECT_EQ(pt.WorldRect(), (Rect{0, 0, 800, 600}));

    // A 100x50 button anchored to the top-right corner, pivot at its top-right, 10 px in.
    auto& button = w.CreateObject("button", &panel);
    auto& bt = button.GetTransform();
    bt.SetAnchors({1, 1}, {1, 1});
    bt.SetPivot({1, 1});
    bt.SetSizeDelta({100, 50});
    // The offset runs from the anchor to the pivot: (800, 600) less 10 each way is (790, 590), the
    // button's top-right corner, so its lower-left is (690, 540).
    bt.SetAnchoredPosition({-10, -10});
    EXPECT_EQ(bt.WorldRect(), (Rect{690, 540, 100, 50}));

    // A stretched child keeps margins when the screen changes size.
    auto& bar = w.CreateObject("bar", &panel);
    auto& rt = bar.GetTransform();
    rt.SetAnchors({0, 0}, {1, 0});
    rt.SetPivot({0.5f, 0});
    // The anchors span the width but not the height, so -20 gives 800 - 20 = 780 and 40 is the
    // full height. The pivot sits at x = 400, so the left side is 400 - 390 = 10.
    rt.SetSizeDelta({-20, 40});
    EXPECT_EQ(rt.WorldRect(), (Rect{10, 0, 780, 40}));
    w.GetScreen().SetSize(1000, 500);
    EXPECT_EQ(rt.WorldRect(), (Rect{10, 0, 980, 40}));
    EXPECT_EQ(bt.WorldRect(), (Rect{890, 440, 100, 50}));

    // Moving a rect object in the world moves its anchored position.
    bt.SetPosition({500, 250, 0});
    EXPECT_EQ(bt.WorldRect(), (Rect{400, 200, 100, 50}));
}

// A placement read once is cached; each kind of change must make the next read
// resolve again, for the object changed and everything below it.
TEST(Transform, CachedPlacementFollowsEveryKindOfChange) {
    struct Case {
        const char* change;
        // A plain function pointer, so the lambdas below can capture nothing and get every object
        // as a parameter.
        void (*apply)(World&, GameObject& panel, GameObject& box, GameObject& leaf, GameObject& other);
        Rect leafAfter;
    };
    const Case cases[] = {
        {"own size", [](World&, GameObject&, GameObject&, GameObject& leaf, GameObject&) {
             // The leaf stretches over the 100 x 50 box, so the delta makes it 80 x 40 around the
             // same centre, (400, 300).
             leaf.GetTransform().SetSizeDelta({-20, -10});
         }, {360, 280, 80, 40}},
        {"parent moved", [](World&, GameObject&, GameObject& box, GameObject&, GameObject&) {
             box.GetTransform().SetAnchoredPosition({100, 0});
         }, {450, 275, 100, 50}},
        {"parent resized", [](World&, GameObject&, GameObject& box, GameObject&, GameObject&) {
             box.GetTransform().SetSizeDelta({200, 50});
         }, {300, 275, 200, 50}},
        {"parent rotated", [](World&, GameObject&, GameObject& box, GameObject&, GameObject&) {
             // WorldRect gives the upright bounds, so a quarter turn swaps width and height around
             // the centre.
             box.GetTransform().SetLocalRotation(90.0f);
         }, {375, 250, 50, 100}},
        {"grandparent scaled", [](World&, GameObject& panel, GameObject&, GameObject&, GameObject&) {
             // The box sits at the panel's centre, so scaling doubles the leaf's size and leaves
             // its centre in place.
             panel.GetTransform().SetLocalScale({2, 2, 1});
         }, {300, 250, 200, 100}},
        {"screen resized", [](World& w, GameObject&, GameObject&, GameObject&, GameObject&) {
             w.GetScreen().SetSize(1000, 600);
         }, {450, 275, 100, 50}},
        {"reparented", [](World&, GameObject&, GameObject&, GameObject& leaf, GameObject& other) {
             // The leaf keeps its own anchors and delta when passed false, so it now fills the 40
             // x 40 rect of its new parent.
             leaf.SetParent(&other, false);
         }, {80, 80, 40, 40}},
        {"parent reparented", [](World&, GameObject&, GameObject& box, GameObject&, GameObject& other) {
             // The box keeps its 100 x 50 size and is centred on (100, 100), and the leaf below it
             // follows.
             box.SetParent(&other, false);
         }, {50, 75, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A new World for each case, so one change cannot carry over into the next.
        Testing::Harness h({.screenWidth = 800, .screenHeight = 600});
        World& w = h.GetWorld();
        // panel covers the screen; box is 100x50 at its centre; leaf covers box.
        auto& panel = w.CreateObject("panel");
        panel.GetTransform().SetAnchors({0, 0}, {1, 1});
        panel.GetTransform().SetSizeDelta({0, 0});
        auto& box = w.CreateObject("box", &panel);
        box.GetTransform().SetSizeDelta({100, 50});
        auto& leaf = w.CreateObject("leaf", &box);
        leaf.GetTransform().SetAnchors({0, 0}, {1, 1});
        leaf.GetTransform().SetSizeDelta({0, 0});
        // other: a 40x40 root rect centred at (100, 100).
        auto& other = w.CreateObject("other");
        other.GetTransform().SetSizeDelta({40, 40});
        other.GetTransform().SetAnchoredPosition({-300, -200});
        // These reads also fill the cache before the change. Without them the read after apply
        // would be the first one and could not be stale.
        ASSERT_EQ(leaf.GetTransform().WorldRect(), (Rect{350, 275, 100, 50}));
        ASSERT_EQ(leaf.GetTransform().Position(), (Vec3{400, 300, 0}));

        c.apply(w, panel, box, leaf, other);
        const Rect r = leaf.GetTransform().WorldRect();
        EXPECT_NEAR(r.x, c.leafAfter.x, 1e-3);
        EXPECT_NEAR(r.y, c.leafAfter.y, 1e-3);
        EXPECT_NEAR(r.width, c.leafAfter.width, 1e-3);
        EXPECT_NEAR(r.height, c.leafAfter.height, 1e-3);
        // The point query reads the same resolved placement.
        const Vec3 centre = leaf.GetTransform().Position();
        EXPECT_NEAR(centre.x, c.leafAfter.Center().x, 1e-3);
        EXPECT_NEAR(centre.y, c.leafAfter.Center().y, 1e-3);
    }
}
