/*
 * Checks that text requests turn into SDL surfaces of the right size, shape and direction, and
 * that results are cached. A request goes to Get with a frame number, and the returned entry holds
 * a surface and an id. Sweep takes a later frame number and drops entries that have gone unused
 * too long.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/desktop/FontSet.h"
#include "engine/desktop/TextRasterizer.h"

using namespace Engine;

namespace {

class TextRasterizerTest : public ::testing::Test {
protected:
    // Declared before the rasterizer, which is constructed from it and so must also be destroyed
    // first.
    FontSet fonts;
    TextRasterizer texts{fonts};
};

TEST_F(TextRasterizerTest, BestFitPicksTheLargestSizeThatFits) {
    TextRequest r{.text = "Fits", .fontSize = 20, .boxWidth = 400, .boxHeight = 40, .bestFit = true, .bestFitMin = 5, .bestFitMax = 200};
    SDL_Surface* s = texts.Get(r, 1).surface;
    ASSERT_NE(s, nullptr);
    EXPECT_LE(s->h, 40);
    EXPECT_GT(s->h, 30) << "not much smaller than the box";
    r.scale = 2.0f;  // a canvas at twice the size: sizes are in canvas units
    r.boxHeight = 80;
    EXPECT_GT(texts.Get(r, 1).surface->h, 60);
}

TEST_F(TextRasterizerTest, LongTextWrapsAtTheBoxWidth) {
    const TextRequest one{.text = "one two three four five six", .fontSize = 20};
    TextRequest wrapped = one;
    wrapped.boxWidth = 120;
    SDL_Surface* line = texts.Get(one, 1).surface;
    SDL_Surface* lines = texts.Get(wrapped, 1).surface;
    EXPECT_GT(line->w, 120);
    EXPECT_LE(lines->w, 120);
    EXPECT_GE(lines->h, 2 * line->h);
}

// Compares row by row through each surface's own pitch, as rows may carry padding that differs
// between equal images. The width times 4 takes four bytes per pixel for granted.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

TEST_F(TextRasterizerTest, RightToLeftShapesFromTheRight) {
    const TextRequest ltr{.text = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", .fontSize = 30};  // "hello" in Arabic
    TextRequest rtl = ltr;
    rtl.rightToLeft = true;
    SDL_Surface* a = texts.Get(ltr, 1).surface;
    SDL_Surface* b = texts.Get(rtl, 1).surface;
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(SamePixels(a, b));
    // The flag is per request: the shared font is left-to-right again afterwards.
    EXPECT_TRUE(SamePixels(a, texts.Get(TextRequest{.text = ltr.text, .fontSize = 30, .boxWidth = 0}, 1).surface));
}

TEST_F(TextRasterizerTest, CachedWhileUsedAndDroppedAfterwards) {
    const TextRequest r{.text = "Score 10", .fontSize = 20};
    const std::uint64_t id = texts.Get(r, 1).id;
    std::string copy = "Score 10";  // equal text from another buffer hits the same entry
    EXPECT_EQ(texts.Get(TextRequest{.text = copy, .fontSize = 20}, 2).id, id);
    EXPECT_EQ(texts.Get(TextRequest{}, 2).surface, nullptr) << "empty text draws nothing";
    // Both entries were last requested in frame 2, so here their age is exactly kKeepFrames and
    // they stay; one frame later they go. The score text was first drawn in frame 1, so surviving
    // this sweep shows that a cache hit renews the frame. The empty text counts as an entry too.
    texts.Sweep(2 + TextRasterizer::kKeepFrames);
    EXPECT_EQ(texts.CachedCount(), 2u);
    texts.Sweep(3 + TextRasterizer::kKeepFrames);
    EXPECT_EQ(texts.CachedCount(), 0u);
    EXPECT_NE(texts.Get(r, 200).id, id) << "drawn again under a new id";
}

}  // namespace
