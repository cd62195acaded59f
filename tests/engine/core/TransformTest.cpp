#include <gtest/gtest.h>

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
    const Vec3 pos = c.GetTransform().Position();
    EXPECT_NEAR(pos.x, 100.0f, 1e-3);
    EXPECT_NEAR(pos.y, 120.0f, 1e-3);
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
    bt.SetAnchoredPosition({-10, -10});
    EXPECT_EQ(bt.WorldRect(), (Rect{690, 540, 100, 50}));

    // A stretched child keeps margins when the screen changes size.
    auto& bar = w.CreateObject("bar", &panel);
    auto& rt = bar.GetTransform();
    rt.SetAnchors({0, 0}, {1, 0});
    rt.SetPivot({0.5f, 0});
    rt.SetSizeDelta({-20, 40});
    EXPECT_EQ(rt.WorldRect(), (Rect{10, 0, 780, 40}));
    w.GetScreen().SetSize(1000, 500);
    EXPECT_EQ(rt.WorldRect(), (Rect{10, 0, 980, 40}));
    EXPECT_EQ(bt.WorldRect(), (Rect{890, 440, 100, 50}));

    // Moving a rect object in the world moves its anchored position.
    bt.SetPosition({500, 250, 0});
    EXPECT_EQ(bt.WorldRect(), (Rect{400, 200, 100, 50}));
}
