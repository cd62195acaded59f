// Captures of small UI scenes: what the player would see of images, fills,
// texts, canvas groups, masks and canvas order.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/desktop/DrawResources.h"
#include "engine/desktop/FrameRenderer.h"
#include "engine/desktop/ScreenCapture.h"
#include "engine/storage/Paths.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/desktop/PixelProbe.h"

using namespace Engine;
using Engine::Testing::PixelAt;
using Engine::Testing::Background;
using Engine::Testing::Rgba;

namespace {

// Captured pixels are compared as bytes from 0 to 255, while the Color values given to images run
// from 0 to 1.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// Holds a world, the resources and a capture, with helpers that build a scene and photograph it.
// The member order matters: the world reference and the resource path come from the harness, and
// the capture keeps a pointer to the resources.
class UiDrawingTest : public ::testing::Test {
protected:
    // A 200 x 100 screen; rows of the capture count from the top.
    Engine::Testing::Harness h{{.screenWidth = 200, .screenHeight = 100}};
    World& w = h.GetWorld();
    DrawResources resources{h.GetPaths().resources};
    ScreenCapture capture{&resources};

    GameObject& AddCanvas(const char* name, int order = 0) {
        GameObject& o = w.CreateObject(name);
        o.AddComponent<Canvas>().SetSortingOrder(order);
        return o;
    }
    // A rect object placed by its screen rectangle (x, y from the bottom-left).
    GameObject& Box(const char* name, GameObject& parent, Rect r) {
        // Both anchors sit on the parent's bottom-left corner, so the rect does not stretch and
        // the size delta is its whole size. With a zero pivot the position is the rect's own
        // bottom-left corner.
        GameObject& o = w.CreateObject(name, &parent);
        Transform& t = o.GetTransform();
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        t.SetSizeDelta(r.Size());
        t.SetPosition({r.x, r.y, 0});
        return o;
    }
    // Without a sprite the image is a plain rectangle of this colour. The image is returned so
    // that a test can go on to set a sprite or a fill.
    Image& Picture(GameObject& o, Color c) {
        auto& image = o.AddComponent<Image>();
        image.SetColor(c);
        return image;
    }
    SDL_Surface* Shot() {
        h.Step();  // canvases lay out in LateUpdate
        SDL_Surface* s = capture.Render(w, 200, 100);
        // An ASSERT cannot be used here, since it returns without a value and this method must
        // return one. The caller owns the surface and frees it.
        EXPECT_NE(s, nullptr);
        return s;
    }
};

TEST_F(UiDrawingTest, ImagesWithAndWithoutSpriteAndHiddenOnes) {
    GameObject& canvas = AddCanvas("canvas");
    auto look = std::make_shared<Sprite>();
    look->kind = SpriteKind::Shape;
    look->shape = ShapeKind::Circle;
    look->fill = Color::White();
    Picture(Box("circle", canvas, {10, 10, 80, 80}), {1, 0, 0, 1}).SetSprite(look);  // white tinted red
    Picture(Box("plain", canvas, {110, 10, 80, 80}), {0, 0, 1, 1});
    // The hidden box covers columns 110 to 150 and, counted from the top, rows 50 to 90. The probe
    // at (120, 80) lies inside it, so green would show there if inactive objects were drawn.
    Picture(Box("hidden", canvas, {110, 10, 40, 40}), {0, 1, 0, 1}).GetGameObject().SetActive(false);
    SDL_Surface* s = Shot();
    EXPECT_TRUE(PixelAt(s, 50, 50).Near(kRed)) << PixelAt(s, 50, 50);
    // The circle has its centre at (50, 50) and a radius of 40. The point (12, 12) is 38 away on
    // both axes, about 54 in all, so it is inside the box but outside the circle.
    EXPECT_TRUE(PixelAt(s, 12, 12).Near(Background())) << "outside the circle";
    EXPECT_TRUE(PixelAt(s, 120, 80).Near(kBlue)) << "the hidden image leaves the blue one: " << PixelAt(s, 120, 80);
    SDL_FreeSurface(s);
}

TEST_F(UiDrawingTest, CanvasSortingOrderBeatsHierarchyOrder) {
    // The canvas with the higher order is created first, so drawing by creation order alone would
    // put red over blue.
    GameObject& top = AddCanvas("top", 3);
    GameObject& under = AddCanvas("under", 0);
    Picture(Box("blue", top, {50, 25, 100, 50}), {0, 0, 1, 1});
    Picture(Box("red", under, {50, 25, 100, 50}), {1, 0, 0, 1});
    SDL_Surface* s = Shot();
    EXPECT_TRUE(PixelAt(s, 100, 50).Near(kBlue)) << PixelAt(s, 100, 50);
    SDL_FreeSurface(s);
}

TEST_F(UiDrawingTest, CanvasGroupAlphaBlendsOverTheBackground) {
    GameObject& canvas = AddCanvas("canvas");
    GameObject& group = Box("group", canvas, {0, 0, 200, 100});
    group.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Picture(Box("black", group, {0, 0, 200, 100}), Color::Black());
    SDL_Surface* s = Shot();
    const Rgba bg = Background();
    // Opaque black at half alpha leaves half of each background channel. The allowance of 4 covers
    // rounding in the blend and in the integer division.
    EXPECT_TRUE(PixelAt(s, 100, 50).Near({bg.r / 2, bg.g / 2, bg.b / 2, 255}, 4)) << PixelAt(s, 100, 50);
    SDL_FreeSurface(s);
}

TEST_F(UiDrawingTest, MaskClipsChildrenToItsRectangle) {
    GameObject& canvas = AddCanvas("canvas");
    GameObject& viewport = Box("viewport", canvas, {50, 0, 100, 100});
    viewport.AddComponent<RectMask>();
    // The content spans the whole screen while the viewport covers columns 50 to 150, so red at
    // column 20 or 180 could only come from missing clipping.
    Picture(Box("content", viewport, {0, 0, 200, 100}), {1, 0, 0, 1});
    SDL_Surface* s = Shot();
    EXPECT_TRUE(PixelAt(s, 100, 50).Near(kRed));
    EXPECT_TRUE(PixelAt(s, 20, 50).Near(Background())) << "left of the viewport: " << PixelAt(s, 20, 50);
    EXPECT_TRUE(PixelAt(s, 180, 50).Near(Background())) << "right of the viewport";
    SDL_FreeSurface(s);
}

TEST_F(UiDrawingTest, FillsShowTheirShare) {
    GameObject& canvas = AddCanvas("canvas");
    Image& bar = Picture(Box("bar", canvas, {0, 50, 200, 50}), {1, 0, 0, 1});
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillOrigin(0);
    // The bar is 200 wide, so a quarter fills columns 0 to 50: column 20 is red and column 100 is
    // not. Its box starts at height 50, which is rows 0 to 50 of the capture.
    bar.SetFillAmount(0.25f);
    Image& dial = Picture(Box("dial", canvas, {75, 0, 50, 50}), {0, 0, 1, 1});
    dial.SetType(ImageType::Filled);
    dial.SetFillMethod(FillMethod::Radial360);
    dial.SetFillOrigin(2);  // from the top, clockwise: the right half at one half
    dial.SetFillAmount(0.5f);
    SDL_Surface* s = Shot();
    EXPECT_TRUE(PixelAt(s, 20, 25).Near(kRed));
    EXPECT_TRUE(PixelAt(s, 100, 25).Near(Background())) << "past a quarter of the bar";
    // The dial covers columns 75 to 125 and rows 50 to 100, with its centre at (100, 75). The two
    // probes lie 15 pixels to either side of that centre.
    EXPECT_TRUE(PixelAt(s, 115, 75).Near(kBlue)) << "right half of the dial: " << PixelAt(s, 115, 75);
    EXPECT_TRUE(PixelAt(s, 85, 75).Near(Background())) << "left half of the dial: " << PixelAt(s, 85, 75);
    SDL_FreeSurface(s);
}

// Columns holding dark pixels in the row band of a box.
int DarkColumnsBetween(SDL_Surface* s, int x0, int x1, int y0, int y1) {
    int columns = 0;
    for (int x = x0; x < x1; ++x) {
        bool dark = false;
        // Dark means a red channel under 80, which suits black text on a background whose red is
        // higher. Both ranges leave out their end values.
        for (int y = y0; y < y1; ++y) dark |= PixelAt(s, x, y).r < 80;
        columns += dark ? 1 : 0;
    }
    return columns;
}

TEST_F(UiDrawingTest, TextIsAlignedInsideItsBox) {
    GameObject& canvas = AddCanvas("canvas");
    struct Case {
        TextAnchor anchor;
        bool left, right;  // ink expected in the left / right third
    } cases[] = {{TextAnchor::MiddleLeft, true, false}, {TextAnchor::MiddleRight, false, true}, {TextAnchor::MiddleCenter, false, false}};
    for (const Case& c : cases) {
        GameObject& o = Box("label", canvas, {0, 0, 200, 100});
        auto& text = o.AddComponent<Text>();
        text.SetText("Hi");
        text.SetFontSize(30);
        text.SetColor(Color::Black());
        text.SetAlignment(c.anchor);
        SDL_Surface* s = Shot();
        EXPECT_EQ(DarkColumnsBetween(s, 0, 66, 0, 100) > 0, c.left) << static_cast<int>(c.anchor);
        EXPECT_EQ(DarkColumnsBetween(s, 134, 200, 0, 100) > 0, c.right) << static_cast<int>(c.anchor);
        // Centred text expects both outer thirds to be empty, which a blank capture would also
        // satisfy; this check proves that the text was drawn at all.
        EXPECT_GT(DarkColumnsBetween(s, 0, 200, 30, 70), 10) << "ink in the middle rows";
        EXPECT_EQ(DarkColumnsBetween(s, 0, 200, 0, 25), 0) << "nothing in the top rows";
        SDL_FreeSurface(s);
        // Removed at once, so that the next label is not captured together with this one.
        w.DestroyImmediate(o);
    }
}

TEST_F(UiDrawingTest, RichTextTagsAreNotShown) {
    // Tags go whether or not they carry a value or have a partner. A bracket followed by a space,
    // or a tag that is not closed by a bracket, is ordinary text and stays.
    EXPECT_EQ(TextRasterizer::StripTags("<b>Hello</b> <color=#ff0000>world</color> <size=20>!</size>"), "Hello world !");
    EXPECT_EQ(TextRasterizer::StripTags("a < b > c"), "a < b > c");
    EXPECT_EQ(TextRasterizer::StripTags("<i>unclosed"), "unclosed");
    EXPECT_EQ(TextRasterizer::StripTags("x <b"), "x <b");
}

}  // namespace
