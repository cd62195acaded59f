#pragma once
// Pixel work on 32-bit ARGB surfaces with straight alpha: the steps a look is
// drawn through. Every function returning a surface hands over ownership.

#include <string_view>

#include "engine/content/Sprite.h"

struct SDL_Surface;

namespace Engine {

class FontSet;

namespace PixelOps {

// A transparent surface; sides at least 1.
SDL_Surface* NewSurface(int width, int height);
// The same pixels in the engine's surface format (the input is left alone).
SDL_Surface* Converted(SDL_Surface* source);
// A shape filling a surface of the sprite's size, anti-aliased, outline inside the edge.
SDL_Surface* DrawShape(const Sprite& s, int width, int height);
// UTF-8 text as one line from the emoji font or DejaVu, fitted (aspect kept) into width x height.
// Null when no font can draw it.
SDL_Surface* DrawGlyph(FontSet& fonts, std::string_view utf8, Color color, int width, int height);
// Scales the source (aspect kept) into the centre of a new width x height surface.
SDL_Surface* Fitted(SDL_Surface* source, int width, int height);
// Stretches the source to exactly width x height.
SDL_Surface* Stretched(SDL_Surface* source, int width, int height);
// Source over destination at (x, y) (top-left origin).
void BlendOver(SDL_Surface* destination, SDL_Surface* source, int x, int y);
void Multiply(SDL_Surface* surface, Color tint);
void MirrorInPlace(SDL_Surface* surface);
// Rotated counter-clockwise about the centre within the same size (corners fall off).
SDL_Surface* Rotated(SDL_Surface* source, float degrees);
// The part given in 0..1 of the whole, measured from the bottom-left.
SDL_Surface* Cut(SDL_Surface* source, Rect part);
// Centred on a transparent surface `scale` times the size.
SDL_Surface* Padded(SDL_Surface* source, float scale);
// A magenta box with a darker frame: what a broken look draws as.
SDL_Surface* Placeholder(int width, int height);

}  // namespace PixelOps
}  // namespace Engine
