#pragma once
// Lays out and draws UI text with DejaVu Sans into white-on-clear rasters that
// the painter colours. Lines wrap at the box width and are aligned left,
// centre or right; right-to-left text is shaped from the right; best fit picks
// the largest size in a range whose layout fits the box; rich-text tags are
// dropped (the text shows without them). Results are cached by request and
// dropped after a while unused, so a steady frame draws from the cache.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/desktop/Raster.h"

namespace Engine {

class FontSet;

struct TextRequest {
    std::string_view text;
    int fontSize = 14;         // in canvas units
    float scale = 1.0f;        // pixels per canvas unit
    int boxWidth = 0;          // wrap width in pixels; 0: one line per newline
    int boxHeight = 0;         // used by best fit
    int align = 0;             // 0 left, 1 centre, 2 right
    bool rightToLeft = false;
    bool richText = false;     // drop <tags>
    bool bestFit = false;
    int bestFitMin = 10;
    int bestFitMax = 40;
};

class TextRasterizer {
public:
    // Frames an entry may go unused before Sweep drops it.
    static constexpr std::uint64_t kKeepFrames = 120;

    explicit TextRasterizer(FontSet& fonts);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // The drawn text (a null surface for empty text), marked used in `frame`.
    const Raster& Get(const TextRequest& request, std::uint64_t frame);
    // Drops entries last used more than kKeepFrames before `frame`.
    void Sweep(std::uint64_t frame);
    std::size_t CachedCount() const { return cache_.size(); }

    // The text without rich-text tags such as <b>, </color> or <size=20>.
    static std::string StripTags(std::string_view text);

private:
    struct Entry {
        std::string text;
        TextRequest request;  // its text view points into `text`
        Raster raster;
        std::uint64_t lastUsed = 0;
    };
    SDL_Surface* Draw(const TextRequest& r);
    SDL_Surface* DrawAt(const std::string& text, int size, const TextRequest& r);

    FontSet& fonts_;
    std::unordered_map<std::uint64_t, Entry> cache_;
};

}  // namespace Engine
