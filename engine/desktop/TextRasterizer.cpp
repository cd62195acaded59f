/*
 * Renders wrapped text through SDL_ttf and caches the surface per request. On a miss, Draw strips
 * tags, turns sizes into pixels and, for best fit, tries several sizes through DrawAt. The cache
 * owns the surfaces; Get stamps entries with the frame number and Sweep frees the stale ones, so a
 * surface must not be kept past a Sweep.
 */
#include "engine/desktop/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/desktop/FontSet.h"
#include "engine/desktop/PixelOps.h"

namespace Engine {
namespace {

std::uint64_t Hash(const TextRequest& r) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(r.text.data(), r.text.size());
    // Copying the fields into ints keeps struct padding, and the address held by the text view,
    // out of the hash.
    const int fields[] = {r.fontSize, r.boxWidth, r.boxHeight, r.align, r.rightToLeft, r.richText, r.bestFit, r.bestFitMin, r.bestFitMax};
    mix(fields, sizeof fields);
    mix(&r.scale, sizeof r.scale);
    return h;
}

bool Same(const TextRequest& a, const TextRequest& b) {
    return a.text == b.text && a.fontSize == b.fontSize && a.scale == b.scale && a.boxWidth == b.boxWidth && a.boxHeight == b.boxHeight &&
           a.align == b.align && a.rightToLeft == b.rightToLeft && a.richText == b.richText && a.bestFit == b.bestFit &&
           a.bestFitMin == b.bestFitMin && a.bestFitMax == b.bestFitMax;
}

}  // namespace

TextRasterizer::TextRasterizer(FontSet& fonts) : fonts_(fonts) { cache_.reserve(256); }

TextRasterizer::~TextRasterizer() {
    for (auto& [k, e] : cache_) SDL_FreeSurface(e.raster.surface);
}

std::string TextRasterizer::StripTags(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        // With size=20 or /size between the brackets the name is size, and the whole tag is
        // skipped. An unknown name or a missing '>' keeps just this '<', and the scan goes on with
        // the next character.
        if (t[i] == '<') {
            const std::size_t end = t.find('>', i);
            if (end != std::string_view::npos) {
                std::string_view tag = t.substr(i + 1, end - i - 1);
                if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
                const std::string_view name = tag.substr(0, tag.find('='));
                if (name == "b" || name == "i" || name == "color" || name == "size" || name == "material" || name == "quad") {
                    i = end;
                    continue;
                }
            }
        }
        out += t[i];
    }
    return out;
}

const Raster& TextRasterizer::Get(const TextRequest& request, std::uint64_t frame) {
    const std::uint64_t key = Hash(request);
    auto it = cache_.find(key);
    if (it != cache_.end() && Same(it->second.request, request)) {
        it->second.lastUsed = frame;
        return it->second.raster;
    }
    Entry e;
    e.text = std::string(request.text);
    e.request = request;
    // The caller's characters may not outlive the call, so the entry keeps its own string and the
    // view is pointed at it before Draw reads it.
    e.request.text = e.text;
    // A null surface is cached as well, so empty text is not processed again while its entry
    // stays.
    e.raster = Raster{Draw(e.request), NextRasterId()};
    e.lastUsed = frame;
    if (it != cache_.end()) {
        SDL_FreeSurface(it->second.raster.surface);
        cache_.erase(it);
    }
    auto placed = cache_.emplace(key, std::move(e)).first;
    placed->second.request.text = placed->second.text;  // the string may have moved with short-string storage
    return placed->second.raster;
}

void TextRasterizer::Sweep(std::uint64_t frame) {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // An entry last used in frame 10 stays through frame 130 and goes in 131. Adding instead
        // of subtracting keeps the unsigned maths from wrapping when frame is below lastUsed.
        if (it->second.lastUsed + kKeepFrames < frame) {
            SDL_FreeSurface(it->second.raster.surface);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Surface* TextRasterizer::DrawAt(const std::string& text, int size, const TextRequest& r) {
    TTF_Font* font = fonts_.Text(size);
    TTF_SetFontWrappedAlign(font, r.align == 1 ? TTF_WRAPPED_ALIGN_CENTER : r.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT);
    if (r.rightToLeft) {
        TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
        TTF_SetFontScriptName(font, "Arab");
    }
    SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                      static_cast<Uint32>(std::max(0, r.boxWidth)));
    if (r.rightToLeft) {
        // Direction and script stay set on the font, so without this reset a later left-to-right
        // text drawn with it would be shaped as Arabic.
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, "Zyyy");
    }
    if (raw == nullptr) return nullptr;
    SDL_Surface* out = PixelOps::Converted(raw);
    SDL_FreeSurface(raw);
    return out;
}

SDL_Surface* TextRasterizer::Draw(const TextRequest& r) {
    const std::string text = r.richText ? StripTags(r.text) : std::string(r.text);
    // Rich text made only of tags also ends here.
    if (text.empty()) return nullptr;
    const float unit = std::isfinite(r.scale) && r.scale > 0.0f ? r.scale : 1.0f;
    auto pixels = [unit](int size) { return std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * unit)), 1, 512); };
    if (!r.bestFit || r.boxHeight <= 0) return DrawAt(text, pixels(r.fontSize), r);
    // The largest size in range whose layout fits the box.
    int lo = std::max(1, r.bestFitMin), hi = std::max(lo, r.bestFitMax);
    // A binary search, which relies on larger sizes not fitting once a smaller one fails. With a
    // range of 10 to 40 and 27 as the largest that fits: 25 fits, 33 and 29 do not, 27 fits, 28
    // does not. best owns the one surface kept.
    SDL_Surface* best = nullptr;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        SDL_Surface* s = DrawAt(text, pixels(mid), r);
        const bool fits = s != nullptr && s->h <= r.boxHeight && (r.boxWidth <= 0 || s->w <= r.boxWidth);
        if (fits) {
            if (best != nullptr) SDL_FreeSurface(best);
            best = s;
            lo = mid + 1;
        } else {
            if (s != nullptr) SDL_FreeSurface(s);
            hi = mid - 1;
        }
    }
    // When no size in the range fits, the text is drawn at bestFitMin and may overflow the box.
    return best != nullptr ? best : DrawAt(text, pixels(r.bestFitMin), r);
}

}  // namespace Engine
