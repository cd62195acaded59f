#pragma once
// Turns sprite looks into pixels once and keeps them. A look is drawn at its
// natural size: glyph (emoji font, or DejaVu for text glyphs) or shape or PNG,
// then its label, tint, mirror and rotation, then the cut and the padded
// canvas. Drawing the same look again is a lookup that allocates nothing.
//
// Bad data never throws: a PNG that is missing, unreadable, or outside the
// resources folder, and a glyph no font has, are logged once and drawn as a
// magenta placeholder of the look's size.

#include <cstdint>
#include <filesystem>
#include <unordered_map>

#include "engine/content/Sprite.h"
#include "engine/desktop/Raster.h"

namespace Engine {

class FontSet;

class SpriteRasterizer {
public:
    // Sizes are clamped to this many pixels a side.
    static constexpr int kMaxSide = 4096;

    SpriteRasterizer(FontSet& fonts, std::filesystem::path resources);
    ~SpriteRasterizer();
    SpriteRasterizer(const SpriteRasterizer&) = delete;
    SpriteRasterizer& operator=(const SpriteRasterizer&) = delete;

    // The drawn look, made on first use.
    const Raster& Get(const Sprite& sprite);
    std::size_t CachedCount() const { return cache_.size(); }

    // The size the drawn look stands for: the natural size times the cut's share and the canvas scale.
    static Vec2 DrawnSize(const Sprite& s);
    // True when two sprites draw the same pixels (name and pivot do not matter).
    static bool SameLook(const Sprite& a, const Sprite& b);
    static std::uint64_t LookHash(const Sprite& s);

private:
    struct Entry {
        Sprite look;
        Raster raster;
    };
    SDL_Surface* Draw(const Sprite& s);

    FontSet& fonts_;
    std::filesystem::path resources_;
    std::unordered_map<std::uint64_t, Entry> cache_;
};

}  // namespace Engine
