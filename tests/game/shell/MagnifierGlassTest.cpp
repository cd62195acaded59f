// The magnifier glass on the headless harness: its size, where its camera draws
// and what it sees as the pointer moves, its border, and what it leaves behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Camera.h"
#include "engine/physics/CameraViewList.h"
#include "engine/physics/LineRenderer.h"
#include "engine/testing/Harness.h"
#include "game/shell/MagnifierGlass.h"

namespace {

using Engine::Rect;
using Engine::Vec2;
using Engine::Vec3;

// Serves for pixels and world units alike and absorbs the float rounding of values such as 500 /
// 60.
constexpr float kTol = 1e-3f;

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.width, expected.width, kTol);
    EXPECT_NEAR(actual.height, expected.height, kTol);
}

void ExpectPoint(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}

// A 1000 x 600 screen under a main camera of size 5 at the origin (60 pixels a world unit).
class MagnifierGlassTest : public ::testing::Test {
protected:
    // The size is a parameter so that a derived fixture can run the same set-up on another screen.
    explicit MagnifierGlassTest(int width = 1000, int height = 600) : h{{.screenWidth = width, .screenHeight = height}} {}

    // The tag is what makes this the main camera. Its depth of -10 returns in the expected
    // positions below, because the glass's camera takes over the depth too. Size 5 is half the
    // visible height, so 600 pixels cover 10 units, which gives the 60 pixels a unit.
    Engine::Camera& AddMain(Vec3 at = {0, 0, -10}) {
        Engine::GameObject& o = w.CreateObject("Main Camera");
        o.SetTag(Engine::Camera::kMainCameraTag);
        o.GetTransform().SetPosition(at);
        return o.AddComponent<Engine::Camera>();
    }
    MagnifierGlass& AddGlass() { return w.CreateObject("Glass").AddComponent<MagnifierGlass>(); }
    // The glass follows the pointer during a frame, so one is run before anything is checked.
    void PointAt(Vec2 p) {
        w.GetInput().SetMousePosition(p);
        h.Step();
    }

    Engine::Testing::Harness h;
    // Refers into h and must therefore be declared after it.
    Engine::World& w = h.GetWorld();
    Engine::CameraViewList views;
};

TEST_F(MagnifierGlassTest, AFifthOfTheScreenWideAtFiveTimesTheMainZoomWithABlackBorder) {
    AddMain();
    MagnifierGlass& glass = AddGlass();
    // 1000 / 5 = 200, and the height takes the same value, not a fifth of 600, so the glass is
    // square. Both are set as soon as the component is added, before any frame.
    EXPECT_FLOAT_EQ(glass.MGWidth, 200.0f);
    EXPECT_FLOAT_EQ(glass.MGHeight, 200.0f);
    PointAt({500, 300});
    // The lower left corner of the glass: the pointer less half the size, 500 - 100 = 400 and 300
    // - 100 = 200.
    EXPECT_FLOAT_EQ(glass.MGOX, 400.0f);
    EXPECT_FLOAT_EQ(glass.MG0Y, 200.0f);
    Engine::Camera* camera = glass.magnifyCamera.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetGameObject().Name(), "MagnifyCamera");
    // With the main tag on it, the glass's own camera could be taken for the main one.
    EXPECT_FALSE(camera->GetGameObject().CompareTag(Engine::Camera::kMainCameraTag));
    // The main camera's size of 5 divided by the zoom of 5.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 1.0f);

    // The corners of the centred glass are 100 pixels (5/3 units) from the centre; lines at depth -1,
    // the side lines reaching 0.1 past the corners.
    const float c = 100.0f / 60.0f;
    struct Line {
        const char* name;
        Engine::LineRenderer* line;
        Vec3 from, to;
    };
    // The four lines run round the glass, up the left side and down the right. The extra 0.1 on
    // the side lines is half the line width of 0.2, so they also cover the outer corners where the
    // top and bottom lines end.
    const Line lines[] = {
        {"left", glass.LeftBorder.Get(), {-c, -c - 0.1f, -1}, {-c, c + 0.1f, -1}},
        {"top", glass.TopBorder.Get(), {-c, c, -1}, {c, c, -1}},
        {"right", glass.RightBorder.Get(), {c, c + 0.1f, -1}, {c, -c - 0.1f, -1}},
        {"bottom", glass.BottomBorder.Get(), {c, -c, -1}, {-c, -c, -1}},
    };
    Engine::GameObject* borders = glass.magnifyBorders.Get();
    ASSERT_NE(borders, nullptr);
    for (const Line& l : lines) {
        SCOPED_TRACE(l.name);
        ASSERT_NE(l.line, nullptr);
        EXPECT_EQ(l.line->GetGameObject().Name(), "Line");
        EXPECT_EQ(l.line->GetGameObject().Parent(), borders);
        ASSERT_EQ(l.line->PositionCount(), 2);
        // The points are relative to the line's object, so moving the shared parent moves the
        // whole border without setting the points again.
        EXPECT_FALSE(l.line->UseWorldSpace());
        EXPECT_FLOAT_EQ(l.line->StartWidth(), 0.2f);
        EXPECT_FLOAT_EQ(l.line->EndWidth(), 0.2f);
        EXPECT_EQ(l.line->StartColor(), Engine::Color::Black());
        EXPECT_EQ(l.line->EndColor(), Engine::Color::Black());
        ExpectPoint(l.line->Positions()[0], l.from);
        ExpectPoint(l.line->Positions()[1], l.to);
    }
}

TEST_F(MagnifierGlassTest, FollowsThePointerShowingTheWorldUnderIt) {
    AddMain();
    MagnifierGlass& glass = AddGlass();
    struct Case {
        const char* name;
        Vec2 pointer;
        Vec3 world;   // under the pointer
        Rect clip;    // the part of the glass on the screen
    };
    // World x is (pointer x - 500) / 60 and y is (pointer y - 300) / 60, so the pointer at 800,
    // 420 lies over 5, 2. The clip is the 200 pixel square round the pointer cut to the screen: at
    // x = -50 the square runs from -150 to 50, which leaves a width of 50.
    const Case cases[] = {
        {"centre", {500, 300}, {0, 0, -10}, {400, 200, 200, 200}},
        {"right of centre", {800, 420}, {5, 2, -10}, {700, 320, 200, 200}},
        {"bottom-left corner", {0, 0}, {-500.0f / 60.0f, -5, -10}, {0, 0, 100, 100}},
        {"top-right corner", {1000, 600}, {500.0f / 60.0f, 5, -10}, {900, 500, 100, 100}},
        {"half past the left edge", {-50, 300}, {-550.0f / 60.0f, 0, -10}, {0, 200, 50, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointAt(c.pointer);
        Engine::Camera& camera = *glass.magnifyCamera;
        // The camera's own rectangle is not cut at the screen's edge; only the clip in the
        // collected view is.
        ExpectRect(camera.PixelRect(), {c.pointer.x - 100, c.pointer.y - 100, 200, 200});
        ExpectPoint(glass.mousePos, c.world);
        ExpectPoint(camera.GetTransform().Position(), c.world);
        // The border's parent stays at depth 0 while the camera sits at -10, so lines at local
        // depth -1 lie in front of the camera.
        ExpectPoint(glass.magnifyBorders->GetTransform().Position(), {c.world.x, c.world.y, 0});
        // It sees 2 x 2 world units around that point: 120 pixels of the frame, shown at 200.
        ExpectRect(camera.WorldRect(), {c.world.x - 1, c.world.y - 1, 2, 2});
        const auto listed = views.Collect(w);
        // Only the glass's camera is listed; the main camera is no extra view.
        ASSERT_EQ(listed.size(), 1u);
        ExpectRect(listed[0].clip, c.clip);
        // Unlike the clip, the source keeps its full 120 pixels (2 units of 60) even where it
        // reaches past the screen.
        ExpectRect(listed[0].source, {c.pointer.x - 60, c.pointer.y - 60, 120, 120});
        // The border follows: its left line runs down the glass's left edge.
        const Vec3 left = glass.LeftBorder->WorldPosition(0);
        // Turns world units back into pixels, which also multiplies the rounding error by 60,
        // hence the wider tolerance.
        EXPECT_NEAR(left.x * 60.0f + 500.0f, c.pointer.x - 100.0f, 1e-2f);
    }
}

TEST_F(MagnifierGlassTest, AStillPointerLeavesTheFrameAsDrawn) {
    AddMain();
    AddGlass();
    PointAt({300, 300});
    // One more frame with the pointer at rest, so that the count is taken after the move has been
    // dealt with.
    h.Step();
    const std::uint64_t drawn = w.Drawn().Value();
    h.Step(3);
    EXPECT_EQ(w.Drawn().Value(), drawn);
    // A move of a single pixel is enough to call for a new frame.
    PointAt({301, 300});
    EXPECT_GT(w.Drawn().Value(), drawn);
}

TEST_F(MagnifierGlassTest, WithoutAMainCameraItSaysSoAndShowsNothing) {
    MagnifierGlass& glass = AddGlass();
    PointAt({500, 300});
    EXPECT_TRUE(h.Logs().Contains("MagnifierGlass: 'Glass' finds no main camera", Engine::LogLevel::Error));
    // The camera object is made even so, but the border is not, and no view is listed, so code
    // using the glass has to expect a null border here.
    EXPECT_NE(glass.magnifyCamera.Get(), nullptr);
    EXPECT_EQ(glass.magnifyBorders.Get(), nullptr);
    EXPECT_TRUE(views.Collect(w).empty());
}

TEST_F(MagnifierGlassTest, ItsCameraAndBorderGoWithIt) {
    AddMain();
    MagnifierGlass& glass = AddGlass();
    PointAt({500, 300});
    // The handles are copied out first because the glass itself is gone after Destroy, and reading
    // its fields then would be invalid.
    Engine::Ref<Engine::Camera> camera = glass.magnifyCamera;
    Engine::Ref<Engine::GameObject> borders = glass.magnifyBorders;
    w.Destroy(glass.GetGameObject());
    h.Step(2);
    EXPECT_FALSE(camera.Alive());
    EXPECT_FALSE(borders.Alive());
    EXPECT_TRUE(views.Collect(w).empty());
}

// Covers a screen of 0 x 0, where sizes and ratios taken from the screen come down to zero or a
// division by it.
class MagnifierOnAnEmptyScreen : public MagnifierGlassTest {
protected:
    MagnifierOnAnEmptyScreen() : MagnifierGlassTest(0, 0) {}
};

TEST_F(MagnifierOnAnEmptyScreen, HasNoSizeAndDrawsNothing) {
    AddMain();
    MagnifierGlass& glass = AddGlass();
    PointAt({0, 0});
    EXPECT_FLOAT_EQ(glass.MGWidth, 0.0f);
    ASSERT_NE(glass.magnifyCamera.Get(), nullptr);
    // EXPECT_NEAR fails on NaN, so this also shows that no division by the empty height has leaked
    // into the rectangle.
    ExpectRect(glass.magnifyCamera->WorldRect(), {});
    EXPECT_TRUE(views.Collect(w).empty());
}

}  // namespace
