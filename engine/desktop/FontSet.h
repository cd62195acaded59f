#pragma once
// The two fonts the desktop backend draws with: Noto Color Emoji for emoji
// glyphs (a bitmap font, opened at its one fixed size and scaled afterwards)
// and DejaVu Sans for text at any size. Opening fails loudly when a font file
// is missing, so a broken install shows an error rather than a blank screen.

#include <filesystem>
#include <map>
#include <string_view>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace Engine {

struct FontFiles {
    std::filesystem::path emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::filesystem::path text = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

class FontSet {
public:
    // The only size the emoji font has strikes for.
    static constexpr int kEmojiSize = 109;

    // Throws std::runtime_error naming the missing file and the package that brings it.
    explicit FontSet(FontFiles files = {});
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    TTF_Font* Emoji() const { return emoji_; }
    // DejaVu Sans at a point size (clamped to 4..512), opened once per size.
    TTF_Font* Text(int pointSize);
    // True when the first character of the UTF-8 text should come from the emoji font.
    bool IsEmoji(std::string_view utf8) const;

private:
    FontFiles files_;
    TTF_Font* emoji_ = nullptr;
    std::map<int, TTF_Font*> text_;
};

// The first code point of UTF-8 text (0 for empty or malformed text).
char32_t FirstCodePoint(std::string_view utf8);

}  // namespace Engine
