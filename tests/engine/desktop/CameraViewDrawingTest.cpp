// Captures of a second camera's view: the frame under its box, magnified into
// its rectangle over the background, cut to the screen; and line looks drawn
// through the main camera.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/desktop/DrawResources.h"
#include "engine/desktop/ScreenCapture.h"
#include "engine/physics/Camera.h"
#include "engine/physics/LineRenderer.h"
#include "engine/physics/WorldSpriteRenderer.h"
#include "engine/desktop/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/desktop/PixelProbe.h"

using namespace Engine;
using Engine::Testing::Background;
using Engine::Testing::PixelAt;
using Engine::Testing::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// A 200 x 100 screen; the main camera (size 5 at the origin) puts 10 frame pixels in a world unit.
class CameraViewDrawingTest : public ::testing::Test {
protected:
    Engine::Testing::Harness h{{.screenWidth = 200, .screenHeight = 100}};
    World& w = h.GetWorld();
    DrawResources resources{h.GetPaths().resources};
    ScreenCapture capture{&resources};
    GameObject& canvas = w.CreateObject("canvas");

    CameraViewDrawingTest() {
        canvas.AddComponent<Canvas>();
        GameObject& main = w.CreateObject("main");
        main.SetTag(Camera::kMainCameraTag);
        main.AddComponent<Camera>().SetOrthographicSize(5.0f);
    }
    GameObject& Box(Rect r, Color c, GameObject* parent = nullptr) {
        GameObject& o = w.CreateObject("box", parent != nullptr ? parent : &canvas);
        Transform& t = o.GetTransform();
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        t.SetSizeDelta(r.Size());
        t.SetPosition({r.x, r.y, 0});
        o.AddComponent<Image>().SetColor(c);
        return o;
    }
    Camera& Glass(Vec3 at, float size, Rect pixels) {
        GameObject& o = w.CreateObject("glass");
        o.GetTransform().SetPosition(at);
        Camera& c = o.AddComponent<Camera>();
        c.SetOrthographicSize(size);
        c.SetPixelRect(pixels);
        return c;
    }
    SDL_Surface* Shot() {
        h.Step();
        SDL_Surface* s = capture.Render(w, 200, 100);
        EXPECT_NE(s, nullptr);
        return s;
    }
    // Rows of the capture count from the top; these points count from the bottom.
    static Rgba At(SDL_Surface* s, int x, int y) { return PixelAt(s, x, 99 - y); }
};

TEST_F(CameraViewDrawingTest, TheViewMagnifiesTheFrameUnderItsBoxIntoItsRectangle) {
    Box({0, 0, 60, 60}, {0, 0, 1, 1});      // under the view: hidden by it
    Box({100, 50, 10, 10}, {1, 0, 0, 1});   // under the glass's box, which spans 95..115 x 45..65
    Box({114, 50, 6, 10}, {0, 1, 0, 1});    // its edge: magnified, 38..50, past the view's right side at 40
    // Size 1 at (0.5, 0.5): 2 x 2 world units = 20 frame pixels around (105, 55), twice into 40 x 40.
    Glass({0.5f, 0.5f, 0}, 1.0f, {0, 0, 40, 40});
    SDL_Surface* s = Shot();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(At(s, 102, 52).Near(kRed)) << "the frame itself stays: " << At(s, 102, 52);
    // The red box lands at 10..30 of the view.
    for (auto [x, y] : {std::pair{12, 12}, {28, 28}, {20, 20}}) EXPECT_TRUE(At(s, x, y).Near(kRed)) << x << "," << y << ": " << At(s, x, y);
    for (auto [x, y] : {std::pair{5, 5}, {35, 20}, {20, 35}})
        EXPECT_TRUE(At(s, x, y).Near(Background())) << "the view's own background at " << x << "," << y << ": " << At(s, x, y);
    EXPECT_TRUE(At(s, 50, 20).Near(kBlue)) << "outside the view the frame shows: " << At(s, 50, 20);
    EXPECT_TRUE(At(s, 39, 20).Near({0, 255, 0, 255})) << At(s, 39, 20);
    EXPECT_TRUE(At(s, 45, 20).Near(kBlue)) << "the view is cut at its rectangle: " << At(s, 45, 20);
    SDL_FreeSurface(s);
}

TEST_F(CameraViewDrawingTest, AViewPastTheScreenEdgeIsCutThereAndKeepsItsScaleAndItsCut) {
    // Under a mask as wide as the screen, whose clip inside the view is cut to the view's.
    GameObject& mask = Box({0, 0, 200, 100}, {0, 0, 0, 0});
    mask.AddComponent<RectMask>();
    Box({100, 50, 10, 10}, {1, 0, 0, 1}, &mask);
    Box({114, 50, 6, 10}, {0, 1, 0, 1}, &mask);  // magnified: 18..30, past the view's right side at 20
    // The view moved half off the left edge: the red box lands at -10..10 of the screen.
    Glass({0.5f, 0.5f, 0}, 1.0f, {-20, 0, 40, 40});
    SDL_Surface* s = Shot();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(At(s, 5, 15).Near(kRed)) << At(s, 5, 15);
    EXPECT_TRUE(At(s, 15, 15).Near(Background())) << At(s, 15, 15);
    EXPECT_TRUE(At(s, 19, 15).Near({0, 255, 0, 255})) << At(s, 19, 15);
    EXPECT_TRUE(At(s, 25, 15).Near(Background())) << "the mask does not widen the view: " << At(s, 25, 15);
    SDL_FreeSurface(s);
}

TEST_F(CameraViewDrawingTest, LinesAreDrawnThroughTheMainCameraAtTheirWidth) {
    GameObject& o = w.CreateObject("rim");
    o.GetTransform().SetPosition({0, -2, 0});
    LineRenderer& line = o.AddComponent<LineRenderer>();
    const Vec3 points[] = {{-5, 0, -1}, {5, 0, -1}};
    line.SetPositions(points);
    line.SetUseWorldSpace(false);  // through the object: 2 units below the centre, row 30
    line.SetWidths(0.4f, 0.4f);
    line.SetColors(Color::Black(), Color::Black());
    SDL_Surface* s = Shot();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(At(s, 100, 30).Near(kBlack)) << At(s, 100, 30);
    EXPECT_TRUE(At(s, 100, 35).Near(Background())) << "4 pixels wide: " << At(s, 100, 35);
    EXPECT_TRUE(At(s, 40, 30).Near(Background())) << "it ends at world -5: " << At(s, 40, 30);
    SDL_FreeSurface(s);
}

TEST_F(CameraViewDrawingTest, WorldSpritesAreDrawnThroughTheMainCameraAtTheirWorldSize) {
    auto look = [](Color fill, Vec2 size = {200, 200}) {  // 2 x 2 units at 100 px a unit: 20 x 20 frame pixels
        auto s = std::make_shared<Sprite>();
        s->fill = fill;
        s->size = size;
        return s;
    };
    GameObject& left = w.CreateObject("left");
    left.GetTransform().SetPosition({-5, 0, 0});  // frame (50, 50)
    left.AddComponent<WorldSpriteRenderer>().SetSprite(look({1, 0, 0, 1}));
    // A screen-pixel sprite under a world one of a higher order, at frame (150, 50) = world (5, 0).
    GameObject& under = w.CreateObject("under");
    under.GetTransform().SetPosition({150, 50, 0});
    under.AddComponent<SpriteRenderer>().SetSprite(look({0, 0, 1, 1}, {40, 40}));
    GameObject& over = w.CreateObject("over");
    over.GetTransform().SetPosition({5, 0, 0});
    auto& top = over.AddComponent<WorldSpriteRenderer>();
    top.SetSprite(look({0, 0, 0, 1}));
    top.SetSortingOrder(1);
    SDL_Surface* s = Shot();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(At(s, 50, 50).Near(kRed)) << At(s, 50, 50);
    EXPECT_TRUE(At(s, 58, 58).Near(kRed)) << "20 pixels wide: " << At(s, 58, 58);
    EXPECT_TRUE(At(s, 63, 50).Near(Background())) << "not 200 pixels wide: " << At(s, 63, 50);
    EXPECT_TRUE(At(s, 150, 50).Near(kBlack)) << "the higher order draws over the screen sprite: " << At(s, 150, 50);
    EXPECT_TRUE(At(s, 165, 50).Near(kBlue)) << "the 40-pixel screen sprite shows around it: " << At(s, 165, 50);
    SDL_FreeSurface(s);
}

}  // namespace
