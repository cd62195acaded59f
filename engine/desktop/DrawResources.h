#pragma once
// What drawing needs besides a renderer: the fonts, and the caches of drawn
// sprite looks and texts. One set serves the window and every capture.

#include <filesystem>

#include "engine/desktop/FontSet.h"
#include "engine/desktop/SpriteRasterizer.h"
#include "engine/desktop/TextRasterizer.h"

namespace Engine {

class DrawResources {
public:
    // Throws std::runtime_error when a font is missing. PNG looks are read below `resources`.
    explicit DrawResources(const std::filesystem::path& resources, FontFiles fonts = {})
        : fonts_(std::move(fonts)), sprites_(fonts_, resources), texts_(fonts_) {}

    FontSet& Fonts() { return fonts_; }
    SpriteRasterizer& Sprites() { return sprites_; }
    TextRasterizer& Texts() { return texts_; }

private:
    FontSet fonts_;
    SpriteRasterizer sprites_;
    TextRasterizer texts_;
};

}  // namespace Engine
