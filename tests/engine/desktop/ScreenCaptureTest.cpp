/*
 * Renders small known worlds to an image and checks single pixels against expected colours. The
 * fixture builds a 200 x 100 world with one visible and one inactive box, steps it once, and hands
 * the shared resources to the capture under test. Tests then add or change objects, render to a
 * surface or a PNG, and probe points chosen so that a wrong flip, order, rotation or scale would
 * show another colour. World positions count y from the bottom while probes count rows from the
 * top, so y becomes height - y.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/desktop/DrawResources.h"
#include "engine/physics/Camera.h"
#include "engine/desktop/FrameRenderer.h"
#include "engine/desktop/ScreenCapture.h"
#include "engine/desktop/SpriteRenderer.h"
#include "engine/storage/Paths.h"
#include "engine/testing/Harness.h"
#include "tests/engine/desktop/PixelProbe.h"

using namespace Engine;
using Engine::Testing::PixelAt;
using Engine::Testing::Background;
using Engine::Testing::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

// At the default size a box centred on (50, 50) covers 30 to 70 on both axes, which leaves (5, 5)
// and the area around (150, 50) free for background probes.
std::shared_ptr<const Sprite> Box(Color fill, Vec2 size = {40, 40}) {
    auto s = std::make_shared<Sprite>();
    s->kind = SpriteKind::Shape;
    s->shape = ShapeKind::Rect;
    s->fill = fill;
    s->size = size;
    return s;
}

// Returns the renderer, from which callers reach the object to deactivate or rotate it. Tests may
// render straight after placing, without another step.
SpriteRenderer& Place(World& w, const char* name, Vec2 at, std::shared_ptr<const Sprite> sprite, int order = 0) {
    auto& o = w.CreateObject(name);
    o.GetTransform().SetPosition(Vec3(at));
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(std::move(sprite));
    r.SetSortingOrder(order);
    return r;
}

// A 200 x 100 screen: red box at (50, 50), a hidden blue box at (150, 50), y up.
class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        World& w = h.GetWorld();
        Place(w, "red", {50, 50}, Box({1, 0, 0, 1}));
        Place(w, "hidden", {150, 50}, Box({0, 0, 1, 1})).GetGameObject().SetActive(false);
        h.Step();
    }
    // The order of these members matters: resources reads its path from h, and capture keeps the
    // address of resources. Destruction runs the other way, so capture goes first.
    Engine::Testing::Harness h{{.screenWidth = 200, .screenHeight = 100}};
    DrawResources resources{h.GetPaths().resources};
    ScreenCapture capture{&resources};
};

TEST_F(ScreenCaptureTest, ImageCentreHasItsColourAndHiddenObjectShowsBackground) {
    // The caller owns the returned surface and must free it. Row 50 is the middle of a 100 high
    // image, so this probe holds with either y direction; the flip has its own test below.
    SDL_Surface* s = capture.Render(h.GetWorld(), 200, 100);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(PixelAt(s, 50, 50).Near(kRed)) << PixelAt(s, 50, 50);
    EXPECT_TRUE(PixelAt(s, 150, 50).Near(Background())) << PixelAt(s, 150, 50);
    EXPECT_TRUE(PixelAt(s, 5, 5).Near(Background()));
    SDL_FreeSurface(s);
}

TEST_F(ScreenCaptureTest, ACameraWithAClearColourClearsTheFrameToIt) {
    World& w = h.GetWorld();
    auto& camera = w.CreateObject("Camera").AddComponent<Camera>();
    // Channels are given as n / 255 so that the expected pixel is exactly 140, 57, 57. The probe
    // at (150, 50) sees the clear colour because the box there is inactive.
    camera.SetClearColor({140.0f / 255.0f, 57.0f / 255.0f, 57.0f / 255.0f, 1.0f});
    h.Step();
    SDL_Surface* s = capture.Render(w, 200, 100);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(PixelAt(s, 150, 50).Near({140, 57, 57, 255})) << PixelAt(s, 150, 50);
    EXPECT_TRUE(PixelAt(s, 50, 50).Near(kRed));
    SDL_FreeSurface(s);
    // With its only camera inactive, the same world must fall back to the renderer's own
    // background, so the camera's colour may not stick in the capture between renders.
    camera.GetGameObject().SetActive(false);
    h.Step();
    s = capture.Render(w, 200, 100);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(PixelAt(s, 150, 50).Near(Background())) << PixelAt(s, 150, 50);
    SDL_FreeSurface(s);
}

TEST_F(ScreenCaptureTest, YGoesUpAndSortingOrderBeatsHierarchy) {
    World& w = h.GetWorld();
    // Both boxes cover the same 20 x 20 area. The green one is created first, so drawing by
    // creation order alone would leave red on top; only its order of 5 against 0 keeps it visible.
    Place(w, "high, first", {100, 80}, Box({0, 1, 0, 1}, {20, 20}), 5);
    Place(w, "low, later", {100, 80}, Box({1, 0, 0, 1}, {20, 20}), 0);
    SDL_Surface* s = capture.Render(w, 200, 100);
    EXPECT_TRUE(PixelAt(s, 100, 20).Near(kGreen)) << "y = 80 from the bottom is row 20 from the top: " << PixelAt(s, 100, 20);
    SDL_FreeSurface(s);
}

TEST_F(ScreenCaptureTest, RotatedAndScaledObjectsFollowTheirTransform) {
    World& w = h.GetWorld();
    w.FindObject("red")->SetActive(false);
    // Lying flat the bar covers x 70 to 130 and rows 45 to 55. Turned by 90 it covers x 95 to 105
    // and rows 20 to 80, so (100, 25) is inside and (125, 50) is outside only if the rotation was
    // applied.
    auto& bar = Place(w, "bar", {100, 50}, Box({0, 1, 0, 1}, {60, 10}));
    bar.GetTransform().SetRotation(90);  // now tall and thin
    SDL_Surface* s = capture.Render(w, 200, 100);
    EXPECT_TRUE(PixelAt(s, 100, 25).Near(kGreen)) << PixelAt(s, 100, 25);
    EXPECT_TRUE(PixelAt(s, 125, 50).Near(Background()));
    SDL_FreeSurface(s);
}

TEST_F(ScreenCaptureTest, ParticlesAreDrawnAsDotsOfTheirSizeAndColour) {
    auto& o = h.GetWorld().CreateObject("sparks");
    o.GetTransform().SetPosition({150, 80, 0});
    auto& sparks = o.AddComponent<ParticleSystem>();
    // Without speed the particle stays on its emitter at y = 80, which is row 20, so the dot
    // covers rows 10 to 30.
    sparks.speed = 0;
    sparks.size = 20;
    sparks.color = {0, 1, 0, 1};
    sparks.Emit(1);
    SDL_Surface* s = capture.Render(h.GetWorld(), 200, 100);
    EXPECT_TRUE(PixelAt(s, 150, 20).Near(kGreen)) << PixelAt(s, 150, 20);
    EXPECT_TRUE(PixelAt(s, 150, 40).Near(Background())) << "a dot of 20 px reaches 10 px down";
    SDL_FreeSurface(s);
}

TEST_F(ScreenCaptureTest, PngHasTheRequestedSizeAndReadsBack) {
    const auto file = h.GetPaths().persistentData / "shot.png";
    ASSERT_TRUE(capture.CaptureToPng(h.GetWorld(), file, 400, 300));
    SDL_Surface* back = IMG_Load(file.string().c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, 400);
    EXPECT_EQ(back->h, 300);
    // The 200 x 100 screen grows by 2 across and by 3 down, so the red centre (50, 50) lands on
    // (100, 150) and the hidden box's place on (300, 150).
    EXPECT_TRUE(PixelAt(back, 100, 150).Near(kRed)) << "the frame is stretched to the size: " << PixelAt(back, 100, 150);
    EXPECT_TRUE(PixelAt(back, 300, 150).Near(Background()));
    SDL_FreeSurface(back);

    // The overload with a single number takes a scale: 2 turns 200 x 100 into 400 x 200. It writes
    // over the 400 x 300 file, so the new height also shows that the file was replaced.
    ASSERT_TRUE(capture.CaptureToPng(h.GetWorld(), file, 2));
    back = IMG_Load(file.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 400);
    EXPECT_EQ(back->h, 200);
    SDL_FreeSurface(back);
}

TEST_F(ScreenCaptureTest, WithoutSharedResourcesItLoadsItsOwn) {
    ScreenCapture standalone;
    SDL_Surface* s = standalone.Render(h.GetWorld(), 200, 100);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(PixelAt(s, 50, 50).Near(kRed));
    SDL_FreeSurface(s);
}

TEST_F(ScreenCaptureTest, AGivenFrameRendererBringsItsBackground) {
    // Declared before the capture that holds its address, so it outlives it. The world has no
    // camera here, which leaves the background to this renderer.
    FrameRenderer frame;
    frame.SetBackground({0, 0, 0, 1});
    ScreenCapture withFrame(&resources, &frame);
    SDL_Surface* s = withFrame.Render(h.GetWorld(), 200, 100);
    EXPECT_TRUE(PixelAt(s, 150, 50).Near({0, 0, 0, 255})) << PixelAt(s, 150, 50);
    EXPECT_TRUE(PixelAt(s, 50, 50).Near(kRed));
    SDL_FreeSurface(s);
}

TEST_F(ScreenCaptureTest, BadRequestsFailWithALoggedError) {
    const auto dir = h.GetPaths().persistentData;
    // A zero width, an oversized width and a zero scale must each return false and log at least
    // one error, hence the count of three below.
    EXPECT_FALSE(capture.CaptureToPng(h.GetWorld(), dir / "a.png", 0, 100));
    EXPECT_FALSE(capture.CaptureToPng(h.GetWorld(), dir / "b.png", 100000, 100));
    EXPECT_FALSE(capture.CaptureToPng(h.GetWorld(), dir / "c.png", 0));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));
    EXPECT_GE(h.Logs().Count(LogLevel::Error), 3u);
}

}  // namespace
