/*
 * Checks world-space screen edges, object alignment and rectangle pivots against values worked out
 * by hand. The camera cases build a harness with a given screen size, put one orthographic camera
 * in its world and let GetScreen find it; the same camera then goes to Alignment, which places
 * positions against those edges. Framework statics are reset before each harness builds its world,
 * so a camera found in one case does not carry into the next.
 */
#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "engine/core/World.h"
#include "engine/physics/Camera.h"
#include "engine/platform/Screen.h"
#include "framework/services/Alignment.h"
#include "framework/services/GetScreen.h"
#include "framework/services/RectUtils.h"

namespace {

using Brenk::Alignment;
using Brenk::GetScreen;
using Brenk::hAlignment;
using Brenk::vAlignment;
using FrameworkTest::FrameworkHarness;

Engine::Testing::HarnessOptions Screen(int w, int h) {
    Engine::Testing::HarnessOptions o;
    o.screenWidth = w;
    o.screenHeight = h;
    return o;
}

// The size is half the visible height, so 5 shows ten world units from bottom to top. The world
// owns the object, and the returned reference is good only while both live.
Engine::Camera& AddCamera(Engine::World& world, Engine::Vec3 at, float size = 5.0f) {
    auto& o = world.CreateObject("Main Camera");
    o.SetTag(Engine::Camera::kMainCameraTag);
    o.GetTransform().SetPosition(at);
    auto& cam = o.AddComponent<Engine::Camera>();
    cam.SetOrthographicSize(size);
    return cam;
}

// One camera of size 5 on two screens: aspect 2 and aspect 0.5 (portrait).
TEST(GeometryTest, EdgesAndAlignmentOnTwoScreenSizes) {
    struct Case {
        int w, h;
        Engine::Vec3 camera;
        float left, right, bottom, top, width, height;
        float rightMinusOne, relativeHalf, topOffset;
    };
    // Width is height times aspect: 500 by 1000 gives 10 * 0.5 = 5, so a camera at x 3 sees 0.5 to
    // 5.5. Right with offset -1 is 5.5 - 1 = 4.5, the relative half is 3 + 0.5 * 2.5 = 4.25, and
    // top with -0.5 is 6 - 0.5 = 5.5.
    const Case cases[] = {
        {1280, 640, {0, 0, -10}, -10, 10, -5, 5, 20, 10, 9, 5, 4.5f},
        {500, 1000, {3, 1, -10}, 0.5f, 5.5f, -4, 6, 5, 10, 4.5f, 4.25f, 5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        FrameworkHarness h(Screen(c.w, c.h));
        Engine::Camera& cam = AddCamera(h.GetWorld(), c.camera);
        EXPECT_EQ(GetScreen::FindCamera(), &cam);
        EXPECT_FLOAT_EQ(GetScreen::left(), c.left);
        EXPECT_FLOAT_EQ(GetScreen::right(), c.right);
        EXPECT_FLOAT_EQ(GetScreen::bottom(), c.bottom);
        EXPECT_FLOAT_EQ(GetScreen::top(), c.top);
        EXPECT_FLOAT_EQ(GetScreen::width(), c.width);
        EXPECT_FLOAT_EQ(GetScreen::height(), c.height);
        EXPECT_FLOAT_EQ(GetScreen::MinWorld(cam).z, c.camera.z);

        const Engine::Vec3 start{1, 2, 3};
        const auto right = Alignment::CalculatePosition(start, &cam, hAlignment::right, vAlignment::none, -1, 0);
        EXPECT_FLOAT_EQ(right.x, c.rightMinusOne);
        EXPECT_FLOAT_EQ(right.y, 2);
        EXPECT_FLOAT_EQ(right.z, 3);
        // The relative offset counts in half widths from the camera's centre, while the top offset
        // is in plain world units.
        const auto rel = Alignment::CalculatePosition(start, &cam, hAlignment::centerRelative, vAlignment::top, 0.5f, -0.5f);
        EXPECT_FLOAT_EQ(rel.x, c.relativeHalf);
        EXPECT_FLOAT_EQ(rel.y, c.topOffset);
        // The inverse must give back the offsets that produced rel, each in its own unit.
        const auto back = Alignment::CalculateOffsetForPosition(rel, &cam, hAlignment::centerRelative, vAlignment::top);
        EXPECT_FLOAT_EQ(back.x, 0.5f);
        EXPECT_FLOAT_EQ(back.y, -0.5f);

        // Screen and world round trip through the camera.
        const Engine::Vec2 corner = GetScreen::WorldToScreenPoint({c.right, c.top, 0});
        EXPECT_NEAR(corner.x, static_cast<float>(c.w), 1e-3f);
        EXPECT_NEAR(corner.y, static_cast<float>(c.h), 1e-3f);
        const Engine::Vec3 world = GetScreen::ScreenToWorldPoint({0, 0, 10});
        EXPECT_NEAR(world.x, c.left, 1e-4f);
        EXPECT_NEAR(world.y, c.bottom, 1e-4f);
    }
}

TEST(GeometryTest, AlignmentComponentPlacesItsObjectOnCreationOrAtTheFirstFrame) {
    FrameworkHarness h(Screen(1280, 640));
    AddCamera(h.GetWorld(), {0, 0, -10});
    auto& now = h.GetWorld().CreateObject("now");
    // Inactive first, so the component wakes only after its fields are set. Activation then places
    // the object at once, at -10 + 1 and -5 + 1.
    now.SetActive(false);
    auto& a = now.AddComponent<Alignment>();
    a.hAlign = hAlignment::left;
    a.vAlign = vAlignment::bottom;
    a.xOffset = 1;
    a.yOffset = 1;
    now.SetActive(true);
    EXPECT_FLOAT_EQ(now.GetTransform().Position().x, -9);
    EXPECT_FLOAT_EQ(now.GetTransform().Position().y, -4);

    auto& later = h.GetWorld().CreateObject("later");
    later.SetActive(false);
    auto& b = later.AddComponent<Alignment>();
    b.awakeApply = false;
    b.relative = true;
    b.xOffset = 0.5f;
    later.SetActive(true);
    EXPECT_FLOAT_EQ(later.GetTransform().Position().x, 0);
    // With awakeApply off the object stays put until this frame, and the relative offset then
    // gives 0.5 * 10 = 5.
    h.Step();
    EXPECT_FLOAT_EQ(later.GetTransform().Position().x, 5);
}

TEST(GeometryTest, NoCameraLeavesPositionsAlone) {
    FrameworkHarness h;
    EXPECT_EQ(GetScreen::FindCamera(), nullptr);
    EXPECT_FLOAT_EQ(GetScreen::width(), 0);
    // Without a camera the start position comes back as it was, and the offsets are ignored too.
    const auto p = Alignment::CalculatePosition({1, 2, 3}, nullptr, hAlignment::right, vAlignment::top, 1, 1);
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
}

TEST(GeometryTest, CameraFallbacksByNameThenFirst) {
    FrameworkHarness h;
    auto& other = h.GetWorld().CreateObject("Other").AddComponent<Engine::Camera>();
    EXPECT_EQ(GetScreen::FindCamera(), &other);
    // Created later and still preferred: the name beats creation order, and the earlier answer
    // does not stick.
    auto& named = h.GetWorld().CreateObject("Main Camera").AddComponent<Engine::Camera>();
    EXPECT_EQ(GetScreen::FindCamera(), &named);
}

TEST(RectUtilsTest, CenterPivotKeepsTheRectangleInPlace) {
    FrameworkHarness h;
    auto& o = h.GetWorld().CreateObject("rect");
    auto& t = o.GetTransform();
    t.SetSizeDelta({100, 50});
    t.SetPivot({0, 0});
    t.SetAnchoredPosition({10, 10});
    t.SetLocalScale({2, 1, 1});
    // The pivot moves by half the size, so the anchored position must move by 0.5 * 100 * 2 = 100
    // and 0.5 * 50 * 1 = 25, scale included, to leave the rectangle where it was.
    Brenk::RectUtils::CenterPivot(t);
    EXPECT_FLOAT_EQ(t.Pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(t.Pivot().y, 0.5f);
    EXPECT_FLOAT_EQ(t.AnchoredPosition().x, 110);
    EXPECT_FLOAT_EQ(t.AnchoredPosition().y, 35);
    const Engine::Vec2 items[] = {{2, 3}, {4, 0.5f}};
    EXPECT_FLOAT_EQ(Brenk::RectUtils::MultiplyV2(items).x, 8);
    EXPECT_FLOAT_EQ(Brenk::RectUtils::MultiplyV2(items).y, 1.5f);
    // An empty product is one, so multiplying by it changes nothing.
    EXPECT_FLOAT_EQ(Brenk::RectUtils::MultiplyV2({}).x, 1);
}

}  // namespace
