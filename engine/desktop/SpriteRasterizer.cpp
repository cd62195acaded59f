/*
 * Draws each sprite look into an SDL surface and keeps it in a hash map for reuse. Get hashes the
 * look, confirms a hit field by field and calls Draw on a miss; Draw makes the base picture and
 * passes it through a fixed chain of pixel steps. The cache owns the surfaces and frees them in
 * the destructor or when a colliding look takes the slot.
 */
#include "engine/desktop/SpriteRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/desktop/FontSet.h"
#include "engine/desktop/PixelOps.h"

namespace Engine {
namespace {

// Rounds to whole pixels within 1 to kMaxSide: 0.3 gives 1 and 5000 gives 4096. The finite check
// comes first because lround has no usable result for NaN or infinity.
int Side(float v) {
    if (!std::isfinite(v)) return 1;
    return std::clamp(static_cast<int>(std::lround(v)), 1, SpriteRasterizer::kMaxSide);
}

struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void F(float v) { Bytes(&v, sizeof v); }
    void I(int v) { Bytes(&v, sizeof v); }
    void S(const std::string& s) {
        // The length goes in first so that bytes cannot slide between neighbouring strings: "ab",
        // "c" and "a", "bc" feed different bytes.
        I(static_cast<int>(s.size()));
        Bytes(s.data(), s.size());
    }
    void C(Color c) { F(c.r); F(c.g); F(c.b); F(c.a); }
};

// A path inside the resources folder, or empty when the data points elsewhere.
std::filesystem::path InsideResources(const std::filesystem::path& root, const std::string& relative) {
    const std::filesystem::path p(relative);
    if (relative.empty() || p.is_absolute()) return {};
    // Refuses '..' anywhere, so even a/../b.png gives an empty path although it would stay inside
    // the root.
    for (const auto& part : p)
        if (part == "..") return {};
    return root / p;
}

}  // namespace

SpriteRasterizer::SpriteRasterizer(FontSet& fonts, std::filesystem::path resources)
    : fonts_(fonts), resources_(std::move(resources)) {
    cache_.reserve(256);
}

SpriteRasterizer::~SpriteRasterizer() {
    for (auto& [key, e] : cache_) SDL_FreeSurface(e.raster.surface);
}

// A field that changes the pixels belongs both here and in LookHash. Left out of both, a changed
// sprite would get its old picture; left out of the hash alone, two looks would share one slot and
// keep redrawing each other.
bool SpriteRasterizer::SameLook(const Sprite& a, const Sprite& b) {
    return a.kind == b.kind && a.glyph == b.glyph && a.shape == b.shape && a.fill == b.fill && a.outline == b.outline &&
           a.outlineWidth == b.outlineWidth && a.cornerRadius == b.cornerRadius && a.ringThickness == b.ringThickness &&
           a.points == b.points && a.imagePath == b.imagePath && a.imageBytes == b.imageBytes && a.label == b.label && a.labelColor == b.labelColor &&
           a.size == b.size && a.rotation == b.rotation && a.mirror == b.mirror && a.tint == b.tint && a.cut == b.cut &&
           a.canvasScale == b.canvasScale;
}

std::uint64_t SpriteRasterizer::LookHash(const Sprite& s) {
    Hasher h;
    h.I(static_cast<int>(s.kind));
    h.S(s.glyph);
    h.I(static_cast<int>(s.shape));
    h.C(s.fill);
    h.C(s.outline);
    h.F(s.outlineWidth);
    h.F(s.cornerRadius);
    h.F(s.ringThickness);
    for (const Vec2& p : s.points) { h.F(p.x); h.F(p.y); }
    h.S(s.imagePath);
    // By identity, as SameLook compares them: a photo's bytes are never hashed per frame.
    const void* bytes = s.imageBytes.get();
    // The address stays unique while the entry lives, because the Sprite copy in the cache holds
    // on to the same buffer.
    h.Bytes(&bytes, sizeof bytes);
    h.S(s.label);
    h.C(s.labelColor);
    h.F(s.size.x); h.F(s.size.y);
    h.F(s.rotation);
    h.I(s.mirror ? 1 : 0);
    h.C(s.tint);
    h.F(s.cut.x); h.F(s.cut.y); h.F(s.cut.width); h.F(s.cut.height);
    h.F(s.canvasScale);
    return h.h;
}

namespace {
bool UsesCut(const Sprite& s) { return s.UsesCut(); }
bool UsesCanvas(const Sprite& s) { return s.UsesCanvas(); }
}  // namespace

Vec2 SpriteRasterizer::DrawnSize(const Sprite& s) { return s.DrawnSize(); }

const Raster& SpriteRasterizer::Get(const Sprite& sprite) {
    const std::uint64_t key = LookHash(sprite);
    auto it = cache_.find(key);
    if (it != cache_.end() && SameLook(it->second.look, sprite)) return it->second.raster;
    SDL_Surface* drawn = Draw(sprite);
    if (it != cache_.end()) {  // a hash collision: the newer look takes the slot
        // The entry is reused in place, so a reference from an earlier Get now shows the new look,
        // and a surface pointer copied from it dangles.
        SDL_FreeSurface(it->second.raster.surface);
        it->second = Entry{sprite, Raster{drawn, NextRasterId()}};
        return it->second.raster;
    }
    return cache_.emplace(key, Entry{sprite, Raster{drawn, NextRasterId()}}).first->second.raster;
}

SDL_Surface* SpriteRasterizer::Draw(const Sprite& s) {
    const int w = Side(s.size.x), h = Side(s.size.y);
    SDL_Surface* look = nullptr;
    switch (s.kind) {
        case SpriteKind::Shape: look = PixelOps::DrawShape(s, w, h); break;
        case SpriteKind::Glyph:
            // White leaves the colouring to the tint below; fill is not used for glyphs.
            look = PixelOps::DrawGlyph(fonts_, s.glyph, Color::White(), w, h);
            if (look == nullptr) Log::Error("sprite '" + s.name + "': no font draws the glyph '" + s.glyph + "'");
            break;
        case SpriteKind::Image: {
            SDL_Surface* loaded = nullptr;
            if (s.imageBytes) {
                SDL_RWops* rw = SDL_RWFromConstMem(s.imageBytes->data(), static_cast<int>(s.imageBytes->size()));
                // The 1 makes IMG_Load_RW close rw, also when decoding fails.
                loaded = rw == nullptr ? nullptr : IMG_Load_RW(rw, 1);
                if (loaded == nullptr) Log::Error("sprite '" + s.name + "': cannot decode its image: " + IMG_GetError());
            } else {
                const std::filesystem::path file = InsideResources(resources_, s.imagePath);
                loaded = file.empty() ? nullptr : IMG_Load(file.string().c_str());
                if (file.empty()) Log::Error("sprite '" + s.name + "': image path '" + s.imagePath + "' is outside the resources folder");
                else if (loaded == nullptr) Log::Error("sprite '" + s.name + "': cannot load " + file.string() + ": " + IMG_GetError());
            }
            if (loaded != nullptr) {
                SDL_Surface* conv = PixelOps::Converted(loaded);
                SDL_FreeSurface(loaded);
                look = PixelOps::Stretched(conv, w, h);
                SDL_FreeSurface(conv);
            }
            break;
        }
    }
    // Failed loads and missing glyphs end here, so the later steps treat a placeholder like any
    // other picture.
    if (look == nullptr) look = PixelOps::Placeholder(w, h);

    if (!s.label.empty()) {
        // For a 100 by 60 look the label may fill 90 by 30; one that comes out 80 by 24 is placed
        // at (10, 18).
        SDL_Surface* label = PixelOps::DrawGlyph(fonts_, s.label, s.labelColor, std::max(1, w * 9 / 10), std::max(1, h / 2));
        if (label != nullptr) {
            PixelOps::BlendOver(look, label, (look->w - label->w) / 2, (look->h - label->h) / 2);
            SDL_FreeSurface(label);
        }
    }
    // Runs after the label, so the tint colours the label too and the mirror flips it.
    PixelOps::Multiply(look, s.tint);
    if (s.mirror) PixelOps::MirrorInPlace(look);
    auto replace = [&look](SDL_Surface* next) {
        SDL_FreeSurface(look);
        look = next;
    };
    if (std::isfinite(s.rotation) && std::fmod(s.rotation, 360.0f) != 0.0f) replace(PixelOps::Rotated(look, s.rotation));
    if (UsesCut(s)) replace(PixelOps::Cut(look, s.cut));
    // Caps the scale to keep the longer side within kMaxSide: a 1024 by 512 look with scale 6 gets
    // 4096 / 1024 = 4.
    if (UsesCanvas(s))
        replace(PixelOps::Padded(look, std::min(s.canvasScale, static_cast<float>(kMaxSide) / static_cast<float>(std::max(look->w, look->h)))));
    return look;
}

}  // namespace Engine
