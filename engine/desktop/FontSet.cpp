/*
 * Opens the emoji font at one size and the text font at whatever sizes are asked for, keeping each
 * opened font until the set is destroyed. Callers use IsEmoji, which decodes the first character,
 * to choose between the two.
 */
#include "engine/desktop/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

void InitTtf() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf failed to start: ") + TTF_GetError());
}

TTF_Font* OpenOrThrow(const std::filesystem::path& file, int size, const char* package) {
    std::error_code ec;
    // The error_code form doesn't throw, so a path that can't be examined is reported as missing
    // as well.
    if (!std::filesystem::is_regular_file(file, ec))
        throw std::runtime_error("font file missing: " + file.string() + " (install the Debian package " + package +
                                 ", scripts/setup does)");
    TTF_Font* f = TTF_OpenFont(file.string().c_str(), size);
    if (f == nullptr) throw std::runtime_error("font file unreadable: " + file.string() + ": " + TTF_GetError());
    return f;
}

}  // namespace

FontSet::FontSet(FontFiles files) : files_(std::move(files)) {
    InitTtf();
    emoji_ = OpenOrThrow(files_.emoji, kEmojiSize, "fonts-noto-color-emoji");
    try {
        // Opening one text size now proves the file readable and keeps text_ from being empty,
        // which the fallback in Text relies on.
        text_[32] = OpenOrThrow(files_.text, 32, "fonts-dejavu-core");
    } catch (...) {
        // The destructor won't run after a throw here, so the emoji font is closed by hand.
        TTF_CloseFont(emoji_);
        throw;
    }
}

FontSet::~FontSet() {
    for (auto& [size, font] : text_) TTF_CloseFont(font);
    TTF_CloseFont(emoji_);
}

TTF_Font* FontSet::Text(int pointSize) {
    pointSize = std::clamp(pointSize, 4, 512);
    auto it = text_.find(pointSize);
    if (it != text_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(files_.text.string().c_str(), pointSize);
    // This is the smallest size open so far. The failure isn't stored, so the next call for the
    // size tries again.
    if (f == nullptr) return text_.begin()->second;  // the file was readable at start; keep drawing at some size
    text_[pointSize] = f;
    return f;
}

bool FontSet::IsEmoji(std::string_view utf8) const {
    // Empty or malformed text gives 0 and so ends up as not emoji.
    const char32_t c = FirstCodePoint(utf8);
    // Digits, '#' and '*' exist in the emoji font as keycap bases; draw them as text.
    if (c < 0x2000) return c == 0x00A9 || c == 0x00AE;
    return TTF_GlyphIsProvided32(emoji_, static_cast<Uint32>(c)) != 0;
}

char32_t FirstCodePoint(std::string_view s) {
    if (s.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(s[0]);
    int extra = 0;
    char32_t c = 0;
    if (b0 < 0x80) return b0;
    if ((b0 & 0xE0) == 0xC0) { extra = 1; c = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; c = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; c = b0 & 0x07; }
    else return 0;
    if (s.size() < static_cast<std::size_t>(extra) + 1) return 0;
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 82 AC starts as 2, becomes 130, then 8364, which
        // is U+20AC, the euro sign.
        c = (c << 6) | (b & 0x3F);
    }
    return c;
}

}  // namespace Engine
