// Cameras drawing into screen rectangles: the rectangle in shares and pixels,
// the world box a camera sees there, and the views listed for a renderer; the line look's changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Camera.h"
#include "engine/physics/CameraViewList.h"
#include "engine/physics/LineRenderer.h"
#include "engine/platform/Screen.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

// Absolute tolerance, used alike for pixels, world units and shares of the screen.
constexpr float kTol = 1e-3f;

// Compares side by side with EXPECT, so one failing rectangle reports each side that is off.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.width, expected.width, kTol);
    EXPECT_NEAR(actual.height, expected.height, kTol);
}

// The tag is set before the camera component is added. Size is half the height seen, so size 1
// shows 2 world units from bottom to top. The returned reference belongs to the world.
Camera& AddCamera(World& w, const char* name, Vec3 at, float size, bool main) {
    GameObject& o = w.CreateObject(name);
    if (main) o.SetTag(Camera::kMainCameraTag);
    o.GetTransform().SetPosition(at);
    Camera& c = o.AddComponent<Camera>();
    c.SetOrthographicSize(size);
    return c;
}

TEST(CameraRect, PixelsAndSharesOfTheScreenAndTheWorldSeenThere) {
    Testing::Harness h({.screenWidth = 1000, .screenHeight = 500});
    Camera& c = AddCamera(h.GetWorld(), "glass", {3, 4, 0}, 1.0f, false);
    // A new camera covers the whole screen: 1000 / 500 gives aspect 2.
    ExpectRect(c.PixelRect(), {0, 0, 1000, 500});
    EXPECT_FLOAT_EQ(c.Aspect(), 2.0f);

    c.SetPixelRect({100, 50, 200, 200});
    // Shares are pixels over screen size: 100 / 1000, 50 / 500, 200 / 1000 and 200 / 500.
    ExpectRect(c.ViewportRect(), {0.1f, 0.1f, 0.2f, 0.4f});
    EXPECT_FLOAT_EQ(c.Aspect(), 1.0f) << "the aspect is the rectangle's, not the screen's";
    // Size 1 at aspect 1 sees 2 x 2 units centred on (3, 4), so the box starts at (2, 3).
    ExpectRect(c.WorldRect(), {2, 3, 2, 2});
    // Conversions run across the rectangle: its centre shows the camera's position.
    const Vec3 centre = c.WorldToScreenPoint({3, 4, 0});
    // Centre of the rectangle: 100 + 200 / 2 = 200 across and 50 + 200 / 2 = 150 up.
    EXPECT_NEAR(centre.x, 200.0f, kTol);
    EXPECT_NEAR(centre.y, 150.0f, kTol);
    // (300, 250) is the rectangle's far corner, one world unit right of and above the camera.
    const Vec3 corner = c.ScreenToWorldPoint({300, 250, 0});
    EXPECT_NEAR(corner.x, 4.0f, kTol);
    EXPECT_NEAR(corner.y, 5.0f, kTol);

    // The rectangle is a share of the screen, so it follows a resize.
    h.GetWorld().GetScreen().SetSize(2000, 1000);
    // The same shares of the new size: 0.1 * 2000 = 200, 0.1 * 1000 = 100, 0.2 * 2000 = 400 and
    // 0.4 * 1000 = 400.
    ExpectRect(c.PixelRect(), {200, 100, 400, 400});
}

TEST(CameraRect, EmptyNegativeAndBrokenRectangles) {
    Testing::Harness h({.screenWidth = 1000, .screenHeight = 500});
    Camera& c = AddCamera(h.GetWorld(), "glass", {0, 0, 0}, 1.0f, false);
    // A negative width becomes 0 while position and height stay. With nothing to see, the world
    // box is empty and the aspect falls back to 1.
    c.SetPixelRect({10, 10, -50, 20});
    ExpectRect(c.PixelRect(), {10, 10, 0, 20});
    ExpectRect(c.WorldRect(), {});
    EXPECT_FLOAT_EQ(c.Aspect(), 1.0f);

    c.SetPixelRect({10, 10, 100, 100});
    // One NaN side rejects the whole rectangle: the previous one stays and an error is logged.
    c.SetViewportRect({std::numeric_limits<float>::quiet_NaN(), 0, 1, 1});
    ExpectRect(c.PixelRect(), {10, 10, 100, 100});
    EXPECT_TRUE(h.Logs().Contains("viewport rectangle is not finite", LogLevel::Error));

    // On a screen without size a rectangle in pixels has no share to be.
    h.GetWorld().GetScreen().SetSize(0, 0);
    c.SetPixelRect({10, 10, 100, 100});
    ExpectRect(c.ViewportRect(), {});
}

// Main camera of size 5 at the origin on 1280 x 720: 72 frame pixels per world unit.
class CameraViews : public ::testing::Test {
protected:
    Testing::Harness h{{.screenWidth = 1280, .screenHeight = 720}};
    // Bound from h, so h has to be declared before it.
    World& w = h.GetWorld();
    CameraViewList list;
};

TEST_F(CameraViews, EachOtherCameraShowsThePartOfTheFrameItsBoxCovers) {
    struct Case {
        const char* name;
        // Where the glass draws on the screen; it may reach past the edges or have no area.
        Rect pixels;
        Vec3 at;
        // False for a rectangle with no visible part; clip and source are then not compared.
        bool listed;
        // The part of pixels that lies on the screen: from -128 with width 256, 128 pixels remain.
        Rect clip;
        // The box the glass sees, in frame pixels and not cut at the frame's edge. At (2, 1) the
        // centre is 2 * 72 + 640 = 784 and 72 + 360 = 432; taking off 72 gives 712 and 360.
        Rect source;
    };
    // A glass of size 1 sees 2 x 2 world units (144 frame pixels) around its position.
    const Case cases[] = {
        {"inside", {100, 100, 256, 256}, {2, 1, 0}, true, {100, 100, 256, 256}, {712, 360, 144, 144}},
        {"past the bottom-left corner", {-128, -28, 256, 256}, {-8, -4, 0}, true, {0, 0, 128, 228}, {-8, 0, 144, 144}},
        {"past the top-right corner", {1200, 700, 256, 256}, {8, 4, 0}, true, {1200, 700, 80, 20}, {1144, 576, 144, 144}},
        {"wholly off the screen", {1280, 0, 256, 256}, {0, 0, 0}, false, {}, {}},
        {"zero wide", {500, 300, 0, 256}, {0, 0, 0}, false, {}, {}},
        {"zero high", {500, 300, 256, 0}, {0, 0, 0}, false, {}, {}},
    };
    AddCamera(w, "main", {0, 0, -10}, 5.0f, true);
    // One glass is moved through the cases, so a view left over from an earlier case would show up
    // in the unlisted ones.
    Camera& glass = AddCamera(w, "glass", {}, 1.0f, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glass.SetPixelRect(c.pixels);
        glass.GetTransform().SetPosition(c.at);
        const auto views = list.Collect(w);
        ASSERT_EQ(views.size(), c.listed ? 1u : 0u);
        if (!c.listed) continue;
        const CameraView& v = views[0];
        EXPECT_EQ(v.camera, &glass);
        ExpectRect(v.target, c.pixels);
        ExpectRect(v.clip, c.clip);
        ExpectRect(v.source, c.source);
        // Screen pixels per frame pixel, from the uncut target and source, so clipping does not
        // change it.
        EXPECT_NEAR(v.scale, 256.0f / 144.0f, kTol);
        // The frame under the glass's position lands in the middle of its rectangle, and the
        // source's corners on the target's.
        const Vec2 middle = v.Map(glass.GetTransform().Position().xy() * 72.0f + Vec2{640, 360});
        EXPECT_NEAR(middle.x, c.pixels.Center().x, kTol);
        EXPECT_NEAR(middle.y, c.pixels.Center().y, kTol);
        // For the first case (856, 504) maps to 100 + 144 * 256 / 144 = 356 on both axes, the
        // target's far corner.
        const Vec2 corner = v.Map(c.source.Max());
        EXPECT_NEAR(corner.x, c.pixels.Max().x, kTol);
        EXPECT_NEAR(corner.y, c.pixels.Max().y, kTol);
    }
}

TEST_F(CameraViews, OnlyEnabledCamerasOtherThanTheMainOneAndNoneWithoutAMainCamera) {
    Camera& glass = AddCamera(w, "glass", {}, 1.0f, false);
    glass.SetPixelRect({0, 0, 100, 100});
    EXPECT_TRUE(list.Collect(w).empty()) << "no main camera, no frame to show";

    Camera& main = AddCamera(w, "main", {}, 5.0f, true);
    Camera& second = AddCamera(w, "second", {}, 2.0f, false);
    second.SetPixelRect({200, 0, 100, 100});
    auto views = list.Collect(w);
    ASSERT_EQ(views.size(), 2u);
    // Views come in the order the cameras were created, with the main camera left out.
    EXPECT_EQ(views[0].camera, &glass);
    EXPECT_EQ(views[1].camera, &second);

    glass.SetEnabled(false);
    views = list.Collect(w);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].camera, &second);
    // A bigger main camera shows more of the world per pixel: the same box is fewer frame pixels.
    main.SetOrthographicSize(10.0f);
    // At size 10 the frame has 720 / 20 = 36 pixels per unit. The second camera, of size 2, sees 4
    // units, so 144 pixels instead of 288.
    EXPECT_NEAR(list.Collect(w)[0].source.height, 2.0f * 2.0f * 36.0f, kTol);
}

// Drawn() holds a value that grows with visible changes. Setting what is already there must leave
// it alone, so an unchanged picture is not reported as new.
TEST_F(CameraViews, ChangingWhereACameraDrawsMarksTheFrameChangedOnlyWhenItDiffers) {
    Camera& glass = AddCamera(w, "glass", {}, 1.0f, false);
    glass.SetPixelRect({0, 0, 100, 100});
    std::uint64_t before = w.Drawn().Value();
    glass.SetPixelRect({0, 0, 100, 100});
    // AddCamera already set this size, so nothing differs.
    glass.SetOrthographicSize(1.0f);
    EXPECT_EQ(w.Drawn().Value(), before);
    glass.SetPixelRect({1, 0, 100, 100});
    EXPECT_GT(w.Drawn().Value(), before);
    // Taken again, so the size change is checked apart from the rectangle's.
    before = w.Drawn().Value();
    glass.SetOrthographicSize(2.0f);
    EXPECT_GT(w.Drawn().Value(), before);
}

TEST(LineLook, SettersMarkTheFrameChangedOnlyWhenTheLineChanges) {
    Testing::Harness h;
    World& w = h.GetWorld();
    LineRenderer& line = w.CreateObject("rim").AddComponent<LineRenderer>();
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}};
    line.SetPositions(points);
    line.SetWidths(0.2f, 0.2f);
    line.SetColors(Color::Black(), Color::Black());
    std::uint64_t before = w.Drawn().Value();
    // The same contents once more: the setters have to compare values, not just note that they
    // were called.
    line.SetPositions(points);
    line.SetWidths(0.2f, 0.2f);
    line.SetColors(Color::Black(), Color::Black());
    // World space is already on for a new line, so this changes nothing either.
    line.SetUseWorldSpace(true);
    EXPECT_EQ(w.Drawn().Value(), before);
    const Vec3 moved[] = {{0, 0, 0}, {2, 0, 0}};
    line.SetPositions(moved);
    EXPECT_GT(w.Drawn().Value(), before);
    before = w.Drawn().Value();
    // Kept as 0, which differs from the earlier 0.2, so the frame still counts as changed.
    line.SetWidths(-1.0f, 0.2f);
    EXPECT_GT(w.Drawn().Value(), before);
    EXPECT_EQ(line.StartWidth(), 0.0f) << "a negative width is none";
}

}  // namespace
