#pragma once
// A sprite as data: a look the desktop backend draws and headless runs ignore.
// A look is an emoji glyph, a basic shape, or a PNG file; it can carry a label,
// a tint (multiplied over it: a dark tint makes a silhouette), a cut to a
// sub-rectangle (puzzle pieces are cuts of one glyph) and a padded canvas (a
// small look centred on a larger transparent one).

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

enum class SpriteKind { Glyph, Shape, Image };
enum class ShapeKind { Rect, RoundedRect, Circle, Ellipse, Ring, Polygon };

struct Sprite {
    std::string name;
    SpriteKind kind = SpriteKind::Shape;

    // Glyph: one emoji or text cluster, drawn to fill the size.
    std::string glyph;
    // Shape
    ShapeKind shape = ShapeKind::Rect;
    Color fill = Color::White();
    Color outline = Color::Clear();
    float outlineWidth = 0.0f;
    float cornerRadius = 0.0f;    // rounded rect, in pixels
    float ringThickness = 0.25f;  // ring, as a share of the radius
    std::vector<Vec2> points;     // polygon, in 0..1 of the size
    // Image: a PNG file path, relative to the resources folder.
    std::string imagePath;
    // Image: the PNG file's bytes themselves, for a picture read at run time (a photo);
    // when set it is drawn instead of imagePath. Never read from data.
    std::shared_ptr<const std::string> imageBytes;

    // Optional label drawn over the look (text or glyph).
    std::string label;
    Color labelColor = Color::Black();

    Vec2 size{100.0f, 100.0f};   // natural size in pixels
    Vec2 pivot{0.5f, 0.5f};
    float rotation = 0.0f;       // degrees
    bool mirror = false;         // flipped left to right
    Color tint = Color::White();
    // Cut: the part of the look to show, in 0..1 of the whole (x, y from the bottom-left).
    Rect cut{0.0f, 0.0f, 1.0f, 1.0f};
    // Padded canvas: the look is centred on a transparent canvas this many times its size (1 = none).
    float canvasScale = 1.0f;

    bool UsesCut() const {
        const Rect whole{0.0f, 0.0f, 1.0f, 1.0f};
        return !(cut == whole) && cut.width > 0.0f && cut.height > 0.0f;
    }
    bool UsesCanvas() const { return std::isfinite(canvasScale) && canvasScale > 1.0f; }
    // The size it is drawn at, in pixels: the natural size, cut and padded.
    Vec2 DrawnSize() const {
        Vec2 drawn = size;
        if (UsesCut()) drawn = {drawn.x * std::min(1.0f, cut.width), drawn.y * std::min(1.0f, cut.height)};
        if (UsesCanvas()) drawn = drawn * canvasScale;
        return drawn;
    }
};

}  // namespace Engine
