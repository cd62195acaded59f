// How the painter hands its draws to the (software) renderer: draws in a row on
// one texture go as one batch, a texture or clip change starts the next one, an
// upright plain rectangle is a fill of its own, an upright sprite a copy of its own,
// and the order of drawing is what shows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/desktop/DrawResources.h"
#include "engine/desktop/Painter.h"
#include "engine/storage/Paths.h"
#include "engine/testing/Harness.h"
#include "tests/engine/desktop/PixelProbe.h"

using namespace Engine;
using Engine::Testing::PixelAt;
using Engine::Testing::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

Quad Square(float x, float y, float side) { return {{{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}}}; }
// A square turned a little, so it is not an upright rectangle.
Quad Tilted(float x, float y, float side) { return {{{x, y}, {x - 2, y + side}, {x + side - 2, y + side + 2}, {x + side, y + 2}}}; }

class PainterTest : public ::testing::Test {
protected:
    PainterTest() {
        square_->shape = ShapeKind::Rect;
        square_->size = {16, 16};
        circle_->shape = ShapeKind::Circle;
        circle_->size = {16, 16};
    }
    ~PainterTest() override {
        painter_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }

    Engine::Testing::Harness h_{{.captureLogs = false}};
    DrawResources resources_{h_.GetPaths().resources};
    SDL_Surface* target_ = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer_ = SDL_CreateSoftwareRenderer(target_);
    std::unique_ptr<Painter> painter_ = std::make_unique<Painter>(renderer_, resources_.Sprites(), resources_.Texts());
    std::shared_ptr<Sprite> square_ = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> circle_ = std::make_shared<Sprite>();
};

TEST_F(PainterTest, DrawsInARowOnOneTextureGoAsOneBatch) {
    // q: tilted plain colour, p: upright plain colour, s: tilted square sprite, c: tilted circle
    // sprite, u: upright square sprite, r: radial fill of the square, t: text, | a clip set,
    // - the clip cleared.
    struct Case {
        const char* draws;
        int batches;
    };
    const Case cases[] = {
        {"", 0},       {"qqq", 1},   {"sss", 1},    {"qsq", 3},   {"qqssqq", 3}, {"scsc", 4},  {"srs", 1},
        {"s|s", 2},    {"s|s-s", 3}, {"qtq", 3},    {"||q--", 1}, {"ppp", 3},    {"sps", 3},   {"qpq", 3},
        {"uuu", 3},    {"sus", 3},   {"tt", 2},
    };
    for (const Case& c : cases) {
        painter_->BeginFrame({100, 100}, Color::Black());
        float x = 0;
        for (const char* d = c.draws; *d != '\0'; ++d, x += 4) {
            const Quad q = Square(x, 10, 20);
            switch (*d) {
                case 'q': painter_->DrawSprite(nullptr, Tilted(x, 10, 20), Color::White()); break;
                case 'p': painter_->DrawSprite(nullptr, q, Color::White()); break;
                case 's': painter_->DrawSprite(square_.get(), Tilted(x, 10, 20), Color::White()); break;
                case 'c': painter_->DrawSprite(circle_.get(), Tilted(x, 10, 20), Color::White()); break;
                case 'u': painter_->DrawSprite(square_.get(), q, Color::White()); break;
                case 'r': painter_->DrawRadial(square_.get(), q, Color::White(), 0.3f, 0, true); break;
                case 't': {
                    TextRequest r;
                    r.text = "Hi";
                    r.boxWidth = 40;
                    r.boxHeight = 20;
                    painter_->DrawText(r, q, 0.0f, 0.0f, Color::White());
                    break;
                }
                case '|': painter_->SetClip({0, 0, 50, 50}); break;
                case '-': painter_->ClearClip(); break;
                default: FAIL() << *d;
            }
        }
        painter_->EndFrame();
        EXPECT_EQ(painter_->BatchCount(), c.batches) << c.draws;
    }
}

TEST_F(PainterTest, LaterDrawsCoverEarlierOnesWithinAndAcrossBatches) {
    painter_->BeginFrame({100, 100}, Color::Black());
    painter_->DrawSprite(nullptr, Tilted(10, 10, 40), {1, 0, 0, 1});
    painter_->DrawSprite(nullptr, Tilted(30, 30, 40), {0, 0, 1, 1});  // same batch, over the red
    painter_->DrawSprite(square_.get(), Square(60, 60, 30), {0, 0, 1, 1});
    painter_->DrawSprite(nullptr, Square(70, 70, 30), {1, 0, 0, 1});  // a fill of its own, over the sprite
    painter_->EndFrame();
    EXPECT_EQ(painter_->BatchCount(), 3);
    SDL_RenderPresent(renderer_);
    // Rows count from the top: screen y is 100 - row.
    EXPECT_TRUE(PixelAt(target_, 20, 80).Near(kRed)) << PixelAt(target_, 20, 80);
    EXPECT_TRUE(PixelAt(target_, 40, 60).Near(kBlue)) << PixelAt(target_, 40, 60);
    EXPECT_TRUE(PixelAt(target_, 65, 35).Near(kBlue)) << PixelAt(target_, 65, 35);
    EXPECT_TRUE(PixelAt(target_, 80, 20).Near(kRed)) << PixelAt(target_, 80, 20);
}

TEST_F(PainterTest, AnUprightPlainFillCoversThePixelsItsTrianglesWould) {
    // x, y, width, height in screen pixels (y up on a 100-pixel-high screen).
    const Rect rects[] = {{10, 10, 20, 20}, {10.6f, 33.6f, 20, 28.8f}, {51.6f, 20, 30.4f, 10.4f}, {5.5f, 5.5f, 0.4f, 10}, {3, 3, 0, 0}};
    SDL_Surface* reference = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* triangles = SDL_CreateSoftwareRenderer(reference);
    for (const Rect& r : rects) {
        painter_->BeginFrame({100, 100}, Color::Black());
        const Quad q{{{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}}};
        painter_->DrawSprite(nullptr, q, {1, 1, 1, 0.5f});
        painter_->EndFrame();
        SDL_RenderPresent(renderer_);

        SDL_SetRenderDrawColor(triangles, 0, 0, 0, 255);
        SDL_RenderClear(triangles);
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {{q.corner[i].x, 100 - q.corner[i].y}, {255, 255, 255, 128}, {0, 0}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(triangles, nullptr, v, 4, indices, 6);
        SDL_RenderPresent(triangles);

        int covered = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const bool filled = PixelAt(target_, x, y).r > 0, expected = PixelAt(reference, x, y).r > 0;
                covered += filled ? 1 : 0;
                ASSERT_EQ(filled, expected) << "pixel " << x << "," << y << " of " << r.x << "," << r.y << " " << r.width << "x" << r.height;
            }
        EXPECT_EQ(covered > 0, r.width >= 1 && r.height >= 1) << r.x << "," << r.y;
    }
    SDL_DestroyRenderer(triangles);
    SDL_FreeSurface(reference);
}

}  // namespace


TEST_F(PainterTest, AnUprightSpriteDrawsWithItsTintItsFlipsAndItsPart) {
    // The lower-left half of its box, so a flip shows.
    auto corner = std::make_shared<Sprite>();
    corner->shape = ShapeKind::Polygon;
    corner->points = {{0, 0}, {1, 0}, {0, 1}};
    corner->size = {40, 40};
    struct Case {
        const char* what;
        Quad quad;
        Rect part;
        int filledX, filledRow, emptyX, emptyRow;  // pixels, rows from the top
    };
    const Case cases[] = {
        {"as drawn", Square(10, 10, 40), {0, 0, 1, 1}, 15, 85, 45, 55},
        {"mirrored", {{{50, 10}, {50, 50}, {10, 50}, {10, 10}}}, {0, 0, 1, 1}, 45, 85, 15, 55},
        {"upside down", {{{10, 50}, {10, 10}, {50, 10}, {50, 50}}}, {0, 0, 1, 1}, 15, 55, 45, 85},
        {"left half of the sprite", Square(10, 10, 40), {0, 0, 0.5f, 1}, 15, 85, 45, 85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        painter_->BeginFrame({100, 100}, Color::Black());
        painter_->DrawSprite(corner.get(), c.quad, {1, 0, 0, 1}, c.part);
        painter_->EndFrame();
        EXPECT_EQ(painter_->BatchCount(), 1);
        SDL_RenderPresent(renderer_);
        EXPECT_TRUE(PixelAt(target_, c.filledX, c.filledRow).Near(kRed)) << PixelAt(target_, c.filledX, c.filledRow);
        EXPECT_TRUE(PixelAt(target_, c.emptyX, c.emptyRow).Near({0, 0, 0, 255})) << PixelAt(target_, c.emptyX, c.emptyRow);
    }
    // The tint was for that copy only: a tilted draw of the same sprite after it is white.
    painter_->BeginFrame({100, 100}, Color::Black());
    painter_->DrawSprite(corner.get(), Square(10, 10, 40), {1, 0, 0, 1});
    painter_->DrawSprite(corner.get(), Tilted(60, 10, 30), Color::White());
    painter_->EndFrame();
    SDL_RenderPresent(renderer_);
    EXPECT_TRUE(PixelAt(target_, 64, 86).Near({255, 255, 255, 255})) << PixelAt(target_, 64, 86);
}
