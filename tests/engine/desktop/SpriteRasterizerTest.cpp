/*
 * Draws sprites of each kind into surfaces and checks sizes and single pixels, then checks how the
 * raster cache and the fonts behave. A test describes a look as a Sprite, passes it through Draw,
 * which asks the rasterizer for the cached raster, and probes points chosen just inside or outside
 * the expected shape. Image tests write their own PNGs into a temporary resources folder that
 * exists for one test only. Shape points, cuts and pivots count y upward, while probed rows count
 * from the top. Failures such as broken images are checked twice, by the placeholder colour and by
 * the number of logged errors.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/desktop/FontSet.h"
#include "engine/desktop/SpriteRasterizer.h"
#include "tests/engine/desktop/PixelProbe.h"

using namespace Engine;
using Engine::Testing::PixelAt;
using Engine::Testing::Rgba;

namespace {

// Near compares all four channels, so a transparent pixel that kept a leftover colour would not
// match.
constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// Leaves the size at its default, which draws as 100 x 100; the probe points in the tests rely on
// that.
Sprite Shape(ShapeKind kind, Color fill = {1, 0, 0, 1}) {
    Sprite s;
    s.kind = SpriteKind::Shape;
    s.shape = kind;
    s.fill = fill;
    return s;
}

// The left half of the box, as a polygon: shows mirror, rotation and cut.
Sprite LeftHalf() {
    // Points are fractions of the box, so x = 0.5 is pixel column 50. The outline closes by
    // itself, without repeating the first point.
    Sprite s = Shape(ShapeKind::Polygon);
    s.points = {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}};
    return s;
}

class SpriteRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from deleting each other's
        // folder.
        resources_ = std::filesystem::temp_directory_path() / ("raster-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(resources_);
    }
    void TearDown() override { std::filesystem::remove_all(resources_); }

    // The surface belongs to the rasterizer's cache, so tests must not free it. Drawing an equal
    // look again may hand back the same surface.
    SDL_Surface* Draw(const Sprite& s) { return raster_.Get(s).surface; }

    LogCapture logs_;
    FontSet fonts_;
    std::filesystem::path resources_;
    // Spells out the same path as SetUp because members are built before SetUp runs, when
    // resources_ is still empty. The two expressions must stay equal. fonts_ has to come first, as
    // the rasterizer is given it here.
    SpriteRasterizer raster_{fonts_, std::filesystem::temp_directory_path() / ("raster-test-" + std::to_string(::getpid()))};
};

struct ShapeCase {
    const char* name;
    Sprite sprite;
    int x, y;  // from the top-left of a 100 x 100 look
    Rgba expected;
};

TEST_F(SpriteRasterizerTest, ShapesHaveTheirColourInsideAndNothingOutside) {
    Sprite outlined = Shape(ShapeKind::Rect);
    outlined.outline = Color::Black();
    outlined.outlineWidth = 6;
    Sprite rounded = Shape(ShapeKind::RoundedRect);
    // With a radius of 30 the corner's arc is centred on (30, 30). Pixel (1, 1) is about 41 away
    // and is cut off, while (1, 50) lies on the straight part of the edge.
    rounded.cornerRadius = 30;
    Sprite ring = Shape(ShapeKind::Ring);
    // The band probe (50, 5) is 45 from the centre, in the middle of the band.
    ring.ringThickness = 0.2f;  // 10 px band from radius 40 to 50
    Sprite triangle = Shape(ShapeKind::Polygon);
    // The tip is at y = 1, the top, so the wide side is at row 95 and the top left corner stays
    // empty.
    triangle.points = {{0, 0}, {1, 0}, {0.5f, 1}};
    // An alpha of 0.5 is 127.5 of 255 and rounds to 128. Blue is expected at a full 255, so the
    // surface holds colour that is not multiplied by alpha.
    Sprite halfAlpha = Shape(ShapeKind::Rect, {0, 0, 1, 0.5f});
    Sprite wide = Shape(ShapeKind::Ellipse);
    // The half axes are 100 and 50. Pixel (3, 50) is 0.97 of the way out and inside, while (10,
    // 10) gives 0.81 + 0.64 = 1.45, above 1 and so outside.
    wide.size = {200, 100};
    const ShapeCase cases[] = {
        {"rect centre", Shape(ShapeKind::Rect), 50, 50, kRed},
        {"rect corner", Shape(ShapeKind::Rect), 0, 0, kRed},
        {"outline edge", outlined, 2, 50, kBlack},
        {"outline inside", outlined, 50, 50, kRed},
        {"rounded corner cut", rounded, 1, 1, kClear},
        {"rounded edge middle", rounded, 1, 50, kRed},
        {"circle centre", Shape(ShapeKind::Circle), 50, 50, kRed},
        {"circle corner", Shape(ShapeKind::Circle), 3, 3, kClear},
        {"ring hole", ring, 50, 50, kClear},
        {"ring band", ring, 50, 5, kRed},
        {"triangle bottom", triangle, 50, 95, kRed},
        {"triangle top-left", triangle, 5, 5, kClear},
        {"half alpha", halfAlpha, 50, 50, {0, 0, 255, 128}},
        {"ellipse far left", wide, 3, 50, kRed},
        {"ellipse above centre", wide, 100, 3, kRed},
        {"ellipse corner", wide, 10, 10, kClear},
    };
    for (const ShapeCase& c : cases) {
        SDL_Surface* s = Draw(c.sprite);
        EXPECT_TRUE(PixelAt(s, c.x, c.y).Near(c.expected)) << c.name << ": " << PixelAt(s, c.x, c.y);
    }
}

TEST_F(SpriteRasterizerTest, PolygonWithTooFewPointsIsEmpty) {
    Sprite s = Shape(ShapeKind::Polygon);
    // Two points enclose no area. Drawing must still return a surface that can be probed, only
    // with nothing on it.
    s.points = {{0, 0}, {1, 1}};
    EXPECT_TRUE(PixelAt(Draw(s), 50, 50).Near(kClear));
}

TEST_F(SpriteRasterizerTest, TintMirrorRotationCutAndCanvas) {
    Sprite tinted = Shape(ShapeKind::Rect, Color::White());
    // A white fill must come out black with its alpha kept, so the tint changes the colour and not
    // the shape.
    tinted.tint = {0, 0, 0, 1};  // a silhouette
    EXPECT_TRUE(PixelAt(Draw(tinted), 50, 50).Near(kBlack));

    SDL_Surface* plain = Draw(LeftHalf());
    EXPECT_TRUE(PixelAt(plain, 20, 50).Near(kRed));
    EXPECT_TRUE(PixelAt(plain, 80, 50).Near(kClear));

    Sprite mirrored = LeftHalf();
    mirrored.mirror = true;
    EXPECT_TRUE(PixelAt(Draw(mirrored), 20, 50).Near(kClear));
    EXPECT_TRUE(PixelAt(Draw(mirrored), 80, 50).Near(kRed));

    Sprite turned = LeftHalf();
    turned.rotation = 90;  // counter-clockwise: the left half goes to the bottom
    // Row 80 is near the bottom, since rows count from the top.
    EXPECT_TRUE(PixelAt(Draw(turned), 50, 80).Near(kRed)) << PixelAt(Draw(turned), 50, 80);
    EXPECT_TRUE(PixelAt(Draw(turned), 50, 20).Near(kClear));

    Sprite cut = LeftHalf();
    // A cut is x, y, width and height as fractions of the box, so this keeps columns 0 to 50 at
    // full height. The surface shrinks to the piece instead of leaving the rest blank.
    cut.cut = {0, 0, 0.5f, 1};
    SDL_Surface* piece = Draw(cut);
    EXPECT_EQ(piece->w, 50);
    EXPECT_EQ(piece->h, 100);
    EXPECT_TRUE(PixelAt(piece, 45, 50).Near(kRed));

    Sprite topRight = Shape(ShapeKind::Rect);
    topRight.cut = {0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(Draw(topRight)->w, 50);

    Sprite cutAndPadded = topRight;
    // The canvas grows the piece that is left after the cut: 100 * 0.5 * 2 = 100. DrawnSize must
    // agree with the surface, or a renderer would stretch the picture.
    cutAndPadded.canvasScale = 2;
    EXPECT_EQ(Draw(cutAndPadded)->w, 100);
    EXPECT_EQ(SpriteRasterizer::DrawnSize(cutAndPadded), Vec2(100, 100)) << "what a renderer sizes it by";

    Sprite padded = Shape(ShapeKind::Rect);
    // The shape keeps its 100 x 100 size in the middle of a 200 x 200 canvas, from 50 to 150, so
    // (20, 20) falls in the empty margin.
    padded.canvasScale = 2;
    SDL_Surface* canvas = Draw(padded);
    EXPECT_EQ(canvas->w, 200);
    EXPECT_EQ(canvas->h, 200);
    EXPECT_TRUE(PixelAt(canvas, 100, 100).Near(kRed));
    EXPECT_TRUE(PixelAt(canvas, 20, 20).Near(kClear));
}

TEST_F(SpriteRasterizerTest, EmojiGlyphIsColouredAndFillsTheSize) {
    Sprite s;
    s.kind = SpriteKind::Glyph;
    s.glyph = "\xF0\x9F\x8D\x8E";  // red apple
    s.size = {64, 64};
    SDL_Surface* surface = Draw(s);
    ASSERT_EQ(surface->w, 64);
    const Rgba c = PixelAt(surface, 32, 36);
    // Compares red against green instead of testing an exact colour, because the shade depends on
    // the installed emoji font.
    EXPECT_GT(c.a, 200) << c;
    EXPECT_GT(c.r, c.g + 60) << "an apple is red: " << c;
    EXPECT_FALSE(logs_.Contains("glyph"));
}

TEST_F(SpriteRasterizerTest, TextGlyphAndLabelUseTheTextFont) {
    Sprite letter;
    letter.kind = SpriteKind::Glyph;
    letter.glyph = "H";
    SDL_Surface* s = Draw(letter);
    // Counts solid pixels over the whole surface, so the check does not depend on where the font
    // places the strokes.
    int opaque = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) opaque += PixelAt(s, x, y).a > 128 ? 1 : 0;
    EXPECT_GT(opaque, 300);

    Sprite labelled = Shape(ShapeKind::Rect, Color::White());
    labelled.label = "8";
    labelled.labelColor = Color::Black();
    SDL_Surface* l = Draw(labelled);
    int dark = 0;
    for (int x = 0; x < l->w; ++x) dark += PixelAt(l, x, 50).r < 64 ? 1 : 0;
    EXPECT_GT(dark, 2) << "the label crosses the middle row";
    EXPECT_TRUE(PixelAt(l, 2, 2).Near({255, 255, 255, 255}));
}

TEST_F(SpriteRasterizerTest, PngImageIsScaledToTheSize) {
    SDL_Surface* file = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(file, nullptr, SDL_MapRGBA(file->format, 0, 200, 0, 255));
    std::filesystem::create_directories(resources_ / "art");
    ASSERT_EQ(IMG_SavePNG(file, (resources_ / "art" / "green.png").string().c_str()), 0);
    SDL_FreeSurface(file);

    Sprite s;
    s.kind = SpriteKind::Image;
    s.imagePath = "art/green.png";
    s.size = {40, 20};
    SDL_Surface* out = Draw(s);
    // The 4 x 4 file is stretched by 10 across and 5 down, without keeping its proportions. The
    // last pixel is probed to show that the picture reaches the far corner.
    EXPECT_EQ(out->w, 40);
    EXPECT_EQ(out->h, 20);
    EXPECT_TRUE(PixelAt(out, 39, 19).Near({0, 200, 0, 255})) << PixelAt(out, 39, 19);
}

TEST_F(SpriteRasterizerTest, BrokenImagesAreLoggedAndDrawnAsPlaceholder) {
    // A file that does not exist, a path that climbs out of the resources folder and an absolute
    // path must all end the same way. The log is cleared for each, so the count of one belongs to
    // that path alone.
    const char* paths[] = {"missing.png", "../outside.png", "/etc/passwd"};
    for (const char* p : paths) {
        logs_.Clear();
        Sprite s;
        s.kind = SpriteKind::Image;
        s.imagePath = p;
        const Rgba c = PixelAt(Draw(s), 50, 50);
        EXPECT_TRUE(c.Near({255, 0, 255, 255})) << p << ": " << c;
        EXPECT_EQ(logs_.Count(LogLevel::Error), 1u) << p;
    }
}

TEST_F(SpriteRasterizerTest, SameLookIsDrawnOnce) {
    Sprite a = Shape(ShapeKind::Circle);
    a.name = "one";
    Sprite b = a;
    b.name = "two";      // names do not change pixels
    b.pivot = {0, 0};    // nor does the pivot
    // Both references are held across later Get calls, so the test also relies on cached rasters
    // staying in place while others are added.
    const Raster& ra = raster_.Get(a);
    const Raster& rb = raster_.Get(b);
    EXPECT_EQ(ra.id, rb.id);
    EXPECT_EQ(raster_.CachedCount(), 1u);
    Sprite c = a;
    c.fill = {0, 1, 0, 1};
    // A different fill is a different look and needs its own entry; sharing one would draw the
    // wrong colour.
    EXPECT_NE(raster_.Get(c).id, ra.id);
    EXPECT_EQ(raster_.CachedCount(), 2u);
}

TEST(FontSetTest, MissingFontIsAClearError) {
    // The constructor must throw a std::runtime_error that names both the missing path and the
    // package to install. An exception of another type is not caught here and fails the test.
    FontFiles files;
    files.emoji = "/nonexistent/NotoColorEmoji.ttf";
    try {
        FontSet f(files);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/NotoColorEmoji.ttf"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("fonts-noto-color-emoji"), std::string::npos) << e.what();
    }
}

TEST(FontSetTest, EmojiAndTextAreToldApart) {
    FontSet f;
    EXPECT_TRUE(f.IsEmoji("\xF0\x9F\xA6\xB7"));  // tooth
    EXPECT_FALSE(f.IsEmoji("A"));
    // Unicode counts digits among the emoji characters because they start keycap sequences, so a
    // plain property lookup would get this one wrong.
    EXPECT_FALSE(f.IsEmoji("7"));
    EXPECT_FALSE(f.IsEmoji(""));
    // Only the first two bytes of a four-byte UTF-8 character; decoding must stop at the end of
    // the string and answer false.
    EXPECT_FALSE(f.IsEmoji("\xF0\x9F"));  // cut short
}

}  // namespace

// A photo read at run time comes as the PNG's bytes, from outside the resources folder.
TEST_F(SpriteRasterizerTest, ImageBytesAreDrawnAndBrokenBytesAreALoggedPlaceholder) {
    SDL_Surface* file = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(file, nullptr, SDL_MapRGBA(file->format, 0, 0, 200, 255));
    const std::filesystem::path png = resources_ / "photo.png";
    ASSERT_EQ(IMG_SavePNG(file, png.string().c_str()), 0);
    SDL_FreeSurface(file);
    std::string bytes;
    {
        std::FILE* in = std::fopen(png.string().c_str(), "rb");
        ASSERT_NE(in, nullptr);
        char buffer[4096];
        // Appends by count, because PNG data contains zero bytes that would end a C string early.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, n);
        std::fclose(in);
    }
    // With the file gone, the blue pixel below can only come from the bytes in memory.
    std::filesystem::remove(png);

    Sprite photo;
    photo.kind = SpriteKind::Image;
    photo.size = {30, 30};
    photo.imageBytes = std::make_shared<const std::string>(bytes);
    EXPECT_TRUE(PixelAt(Draw(photo), 15, 15).Near({0, 0, 200, 255})) << PixelAt(Draw(photo), 15, 15);

    logs_.Clear();
    // Keeps the photo's kind and size and changes only the bytes. They must be part of the cached
    // look, or this would return the blue raster again. It is drawn a single time, so exactly one
    // error is expected.
    Sprite broken = photo;
    broken.imageBytes = std::make_shared<const std::string>("not a png");
    EXPECT_TRUE(PixelAt(Draw(broken), 15, 15).Near({255, 0, 255, 255}));
    EXPECT_EQ(logs_.Count(LogLevel::Error), 1u);
}
