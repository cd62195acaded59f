/*
 * Draws and transforms 32-bit ARGB pictures on the CPU, one pixel at a time. Pixels are read
 * through Row as packed words, unpacked to floats in 0..1, worked on, clamped and packed again.
 * Colours are stored with straight alpha, but averaging and filtering go through premultiplied
 * values, so transparent pixels lend no colour to their neighbours. Shapes come from a signed
 * distance turned into edge coverage, and scaling from repeated halving followed by a bilinear
 * sample. Multiply, MirrorInPlace and BlendOver change a surface in place, while the other
 * operations leave their input alone and return a new surface. Inputs must already be ARGB8888,
 * which is what Converted is for.
 */
#include "engine/desktop/PixelOps.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/desktop/FontSet.h"

namespace Engine::PixelOps {
namespace {

// One pixel in floats. Whether the colour is straight or premultiplied depends on the function
// holding it: Pack and Over expect straight, Sample returns premultiplied.
struct Px {
    float r = 0, g = 0, b = 0, a = 0;
};

// The pitch counts bytes and may exceed width * 4, so the row offset is added on a byte pointer
// before the cast to pixels.
Uint32* Row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

Px Unpack(Uint32 v) {
    return {static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
            static_cast<float>(v & 0xFF) / 255.0f, static_cast<float>(v >> 24) / 255.0f};
}

// Clamping first keeps an out-of-range channel from spilling into its neighbour's bits in Pack.
// Rounds to nearest: 0.5 gives 127.5, stored as 128.
Uint32 Byte(float x) { return static_cast<Uint32>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f)); }

Uint32 Pack(Px p) { return (Byte(p.a) << 24) | (Byte(p.r) << 16) | (Byte(p.g) << 8) | Byte(p.b); }

// Straight-alpha "over".
Px Over(Px src, Px dst) {
    // With both alphas at 0.5, a is 0.75 and k is 0.25, so the result is two thirds source colour
    // and one third destination colour.
    const float a = src.a + dst.a * (1.0f - src.a);
    // Both pixels fully transparent: the division below would be by zero.
    if (a <= 0.0f) return {};
    const float k = dst.a * (1.0f - src.a);
    return {(src.r * src.a + dst.r * k) / a, (src.g * src.a + dst.g * k) / a, (src.b * src.a + dst.b * k) / a, a};
}

// Rounds a computed side and holds it in 1..4096, so a large scale cannot ask for a huge surface
// and a tiny one still leaves a pixel.
int Side(float v) { return std::clamp(static_cast<int>(std::lround(v)), 1, 4096); }

// ---- Signed distances in pixels (negative inside).
float Len(float x, float y) { return std::sqrt(x * x + y * y); }

// hx and hy are half sizes and the box is centred on the origin. The first term counts outside,
// the second inside. For a 10 x 5 half size, (13, 9) gives the corner distance 5, and (8, 0) gives
// -2, the way to the nearest side.
float BoxDistance(float px, float py, float hx, float hy) {
    const float qx = std::fabs(px) - hx;
    const float qy = std::fabs(py) - hy;
    return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
}

// An approximation: the implicit ellipse value divided by its gradient, close near the edge, where
// coverage is decided. For a circle it is exact, since it reduces to length minus radius.
float EllipseDistance(float px, float py, float ax, float ay) {
    const float k0 = Len(px / ax, py / ay);
    const float k1 = Len(px / (ax * ax), py / (ay * ay));
    // At the exact centre the gradient is zero; the shorter half axis is the true depth there.
    if (k1 <= 0.0f) return -std::min(ax, ay);
    return k0 * (k0 - 1.0f) / k1;
}

// Keeps the smallest squared distance to an edge and takes a single root at the end. The sign
// flips at each edge crossed by a horizontal ray, so areas covered twice by a self-crossing
// outline count as outside. Needs at least one point; DrawShape passes three or more.
float PolygonDistance(float px, float py, const std::vector<Vec2>& v) {
    float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = px - v[i].x, wy = py - v[i].y;
        const float ee = ex * ex + ey * ey;
        // Nearest point along the edge, held between its ends. Two equal neighbouring points make
        // a zero-length edge, which is then measured as a point.
        const float t = ee > 0.0f ? std::clamp((wx * ex + wy * ey) / ee, 0.0f, 1.0f) : 0.0f;
        const float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        // One comparison includes equality and the other does not, so a ray passing exactly
        // through a shared corner is not counted for both edges of a side.
        const bool c0 = py >= v[i].y, c1 = py < v[j].y, c2 = ex * wy > ey * wx;
        if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

Px Premultiplied(Px p) { return {p.r * p.a, p.g * p.a, p.b * p.a, p.a}; }
Px Straight(Px p) {
    // No colour can be recovered from zero alpha, and dividing by it would give invalid numbers.
    if (p.a <= 0.0f) return {};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// Premultiplied bilinear sample at a point in pixel units (pixel centres at +0.5); transparent outside.
Px Sample(SDL_Surface* s, float x, float y) {
    // Moves pixel centres onto whole numbers: x = 0.5 becomes 0 with fraction 0, which reads the
    // first pixel alone.
    x -= 0.5f;
    y -= 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    Px acc;
    for (int dy = 0; dy < 2; ++dy) {
        const int yy = y0 + dy;
        // A neighbour outside adds nothing and its weight is not shared out, so samples across the
        // border fade towards transparent. Rotated relies on this for soft edges.
        if (yy < 0 || yy >= s->h) continue;
        const float wy = dy == 0 ? 1.0f - fy : fy;
        Uint32* row = Row(s, yy);
        for (int dx = 0; dx < 2; ++dx) {
            const int xx = x0 + dx;
            if (xx < 0 || xx >= s->w) continue;
            const float w = wy * (dx == 0 ? 1.0f - fx : fx);
            const Px p = Premultiplied(Unpack(row[xx]));
            acc.r += p.r * w;
            acc.g += p.g * w;
            acc.b += p.b * w;
            acc.a += p.a * w;
        }
    }
    return acc;
}

// Halves both sides with a 2x2 average (premultiplied).
SDL_Surface* Halved(SDL_Surface* s) {
    SDL_Surface* out = NewSurface(std::max(1, s->w / 2), std::max(1, s->h / 2));
    for (int y = 0; y < out->h; ++y) {
        Uint32* o = Row(out, y);
        for (int x = 0; x < out->w; ++x) {
            Px acc;
            int n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // The limit matters only when a side is 1 pixel: that pixel is then read twice
                    // instead of reading past the surface.
                    const int sx = std::min(x * 2 + dx, s->w - 1), sy = std::min(y * 2 + dy, s->h - 1);
                    const Px p = Premultiplied(Unpack(Row(s, sy)[sx]));
                    acc.r += p.r;
                    acc.g += p.g;
                    acc.b += p.b;
                    acc.a += p.a;
                    ++n;
                }
            const float k = 1.0f / static_cast<float>(n);
            o[x] = Pack(Straight({acc.r * k, acc.g * k, acc.b * k, acc.a * k}));
        }
    }
    return out;
}

// Resamples `source` into the rectangle of `dst` (replacing its pixels there).
void ResampleInto(SDL_Surface* source, SDL_Surface* dst, int rx, int ry, int rw, int rh) {
    if (rw <= 0 || rh <= 0) return;
    SDL_Surface* src = source;
    // A bilinear sample sees only 2x2 pixels, so shrinking by more than half in one go would skip
    // source pixels. From 100 to 20 wide, the source goes to 50, then 25, and the last step
    // samples 25 down to 20.
    while (src->w > 2 * rw || src->h > 2 * rh) {
        SDL_Surface* half = Halved(src);
        // Frees only the intermediate copies; `source` stays the caller's.
        if (src != source) SDL_FreeSurface(src);
        src = half;
        if (src->w == 1 && src->h == 1) break;
    }
    const float sx = static_cast<float>(src->w) / static_cast<float>(rw);
    const float sy = static_cast<float>(src->h) / static_cast<float>(rh);
    for (int y = 0; y < rh; ++y) {
        const int dy = ry + y;
        // The rectangle may reach beyond `dst`; rows and columns outside are left out.
        if (dy < 0 || dy >= dst->h) continue;
        Uint32* row = Row(dst, dy);
        // Maps the centre of the target pixel into the source. With 25 source pixels over 20, the
        // first centre 0.5 lands at 0.625.
        const float fy = (static_cast<float>(y) + 0.5f) * sy;
        for (int x = 0; x < rw; ++x) {
            const int dx = rx + x;
            if (dx < 0 || dx >= dst->w) continue;
            const float fx = (static_cast<float>(x) + 0.5f) * sx;
            // Clamp to the edge pixels' centres so a full-size stretch keeps its border opaque.
            const float cx = std::clamp(fx, 0.5f, static_cast<float>(src->w) - 0.5f);
            const float cy = std::clamp(fy, 0.5f, static_cast<float>(src->h) - 0.5f);
            row[dx] = Pack(Straight(Sample(src, cx, cy)));
        }
    }
    if (src != source) SDL_FreeSurface(src);
}

}  // namespace

// Throws instead of returning null, so callers here use the result unchecked. Zeroed pixels are
// transparent black, which lets drawing code skip whatever it does not cover.
SDL_Surface* NewSurface(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) throw std::bad_alloc();
    std::memset(s->pixels, 0, static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h));
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
}

// Gives the layout that Row and Unpack assume. A new surface comes back even when the format
// already matches, so the caller frees both.
SDL_Surface* Converted(SDL_Surface* source) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (s == nullptr) throw std::bad_alloc();
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return s;
}

SDL_Surface* DrawShape(const Sprite& s, int width, int height) {
    SDL_Surface* out = NewSurface(width, height);
    const float w = static_cast<float>(out->w), h = static_cast<float>(out->h);
    const float hx = w * 0.5f, hy = h * 0.5f;
    // An invisible outline counts as no border, so the fill reaches the edge instead of leaving a
    // clear rim.
    const float border = s.outline.a > 0.0f ? std::max(0.0f, s.outlineWidth) : 0.0f;
    std::vector<Vec2> poly;
    if (s.shape == ShapeKind::Polygon) {
        if (s.points.size() < 3) return out;  // nothing to fill
        // Turns 0..1 points with y up into pixels from the centre with y down. On a 100 x 50
        // surface, (0, 1) becomes (-50, -25), the top-left corner.
        for (const Vec2& p : s.points) poly.push_back({p.x * w - hx, (1.0f - p.y) * h - hy});
    }
    const float radius = std::min(hx, hy);
    for (int y = 0; y < out->h; ++y) {
        Uint32* row = Row(out, y);
        const float py = static_cast<float>(y) + 0.5f - hy;
        for (int x = 0; x < out->w; ++x) {
            const float px = static_cast<float>(x) + 0.5f - hx;
            float d = 0.0f;
            switch (s.shape) {
                case ShapeKind::Rect: d = BoxDistance(px, py, hx, hy); break;
                case ShapeKind::RoundedRect: {
                    // Shrinking the box by r and then taking r off the distance rounds the corners
                    // without growing the shape. The limit at half the shorter side keeps the
                    // shrunken box from going negative; at that limit the ends are half circles.
                    const float r = std::clamp(s.cornerRadius, 0.0f, radius);
                    d = BoxDistance(px, py, hx - r, hy - r) - r;
                    break;
                }
                case ShapeKind::Circle: d = Len(px, py) - radius; break;
                case ShapeKind::Ellipse: d = EllipseDistance(px, py, hx, hy); break;
                case ShapeKind::Ring: {
                    // Thickness is a share of the radius. With radius 50 and 0.2, t is 10, the
                    // middle line lies at 45 and the band covers 40 to 50. At 1 the ring becomes a
                    // full disc.
                    const float t = std::clamp(s.ringThickness, 0.0f, 1.0f) * radius;
                    d = std::fabs(Len(px, py) - (radius - t * 0.5f)) - t * 0.5f;
                    break;
                }
                case ShapeKind::Polygon: d = PolygonDistance(px, py, poly); break;
            }
            // Turns distance into coverage over one pixel: -0.5 is full, 0 is half, 0.5 is none.
            // The outermost pixel centres of a Rect lie at -0.5, so its border stays solid.
            const float all = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (all <= 0.0f) continue;
            // The same ramp moved inwards by the border width. The fill gets this inner coverage,
            // and the outline gets what remains of the whole.
            const float inner = border > 0.0f ? std::clamp(0.5f - (d + border), 0.0f, 1.0f) : all;
            Px p{s.fill.r, s.fill.g, s.fill.b, s.fill.a * inner};
            if (border > 0.0f && all > inner) p = Over({s.outline.r, s.outline.g, s.outline.b, s.outline.a * (all - inner)}, p);
            row[x] = Pack(p);
        }
    }
    return out;
}

SDL_Surface* DrawGlyph(FontSet& fonts, std::string_view utf8, Color color, int width, int height) {
    if (utf8.empty()) return nullptr;
    // TTF needs a terminated string, which a string_view does not promise.
    const std::string text(utf8);
    const bool emoji = fonts.IsEmoji(utf8);
    // Text is requested near its final height, but not below 8, so Fitted has little scaling left
    // to do. The emoji font takes no size here and depends on Fitted for it.
    TTF_Font* font = emoji ? fonts.Emoji() : fonts.Text(std::max(8, height));
    const SDL_Color c{static_cast<Uint8>(Byte(color.r)), static_cast<Uint8>(Byte(color.g)), static_cast<Uint8>(Byte(color.b)),
                      static_cast<Uint8>(Byte(color.a))};
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), c);
    if (raw == nullptr) return nullptr;
    SDL_Surface* conv = Converted(raw);
    SDL_FreeSurface(raw);
    SDL_Surface* out = Fitted(conv, width, height);
    SDL_FreeSurface(conv);
    return out;
}

SDL_Surface* Fitted(SDL_Surface* source, int width, int height) {
    SDL_Surface* out = NewSurface(width, height);
    // The smaller ratio makes both sides fit. A 100 x 50 source in 60 x 60 gives 0.6, so it is
    // drawn 60 x 30, with 15 clear rows above and below.
    const float k = std::min(static_cast<float>(out->w) / static_cast<float>(source->w),
                             static_cast<float>(out->h) / static_cast<float>(source->h));
    // A very thin source could round to 0, and ResampleInto would then draw nothing.
    const int rw = std::max(1, static_cast<int>(std::lround(static_cast<float>(source->w) * k)));
    const int rh = std::max(1, static_cast<int>(std::lround(static_cast<float>(source->h) * k)));
    ResampleInto(source, out, (out->w - rw) / 2, (out->h - rh) / 2, rw, rh);
    return out;
}

SDL_Surface* Stretched(SDL_Surface* source, int width, int height) {
    SDL_Surface* out = NewSurface(width, height);
    // Uses the sides of `out`, not the arguments, because NewSurface raises them to at least 1.
    ResampleInto(source, out, 0, 0, out->w, out->h);
    return out;
}

void BlendOver(SDL_Surface* destination, SDL_Surface* source, int x, int y) {
    for (int sy = 0; sy < source->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= destination->h) continue;
        Uint32* s = Row(source, sy);
        Uint32* d = Row(destination, dy);
        for (int sx = 0; sx < source->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= destination->w) continue;
            // A clear source pixel leaves the destination as it is, so the blend and its rounding
            // are skipped.
            if ((s[sx] >> 24) == 0) continue;
            d[dx] = Pack(Over(Unpack(s[sx]), Unpack(d[dx])));
        }
    }
}

void Multiply(SDL_Surface* surface, Color tint) {
    // White multiplies each channel by 1, so the pass would change nothing.
    if (tint == Color::White()) return;
    for (int y = 0; y < surface->h; ++y) {
        Uint32* row = Row(surface, y);
        for (int x = 0; x < surface->w; ++x) {
            const Px p = Unpack(row[x]);
            row[x] = Pack({p.r * tint.r, p.g * tint.g, p.b * tint.b, p.a * tint.a});
        }
    }
}

void MirrorInPlace(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) std::reverse(Row(surface, y), Row(surface, y) + surface->w);
}

// Works backwards: each output pixel is turned back by the angle to find where it came from, which
// leaves no holes. At 90 degrees, the pixel right of the centre reads the one below it, so the
// bottom moves to the right.
SDL_Surface* Rotated(SDL_Surface* source, float degrees) {
    SDL_Surface* out = NewSurface(source->w, source->h);
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    const float cx = static_cast<float>(source->w) * 0.5f, cy = static_cast<float>(source->h) * 0.5f;
    for (int y = 0; y < out->h; ++y) {
        Uint32* row = Row(out, y);
        // Rows run downwards; work with y up so positive angles turn counter-clockwise on screen.
        const float uy = cy - (static_cast<float>(y) + 0.5f);
        for (int x = 0; x < out->w; ++x) {
            const float ux = static_cast<float>(x) + 0.5f - cx;
            const float sx = ux * c + uy * s;   // rotate back by -degrees
            const float syUp = -ux * s + uy * c;
            row[x] = Pack(Straight(Sample(source, cx + sx, cy - syUp)));
        }
    }
    return out;
}

SDL_Surface* Cut(SDL_Surface* source, Rect part) {
    const float W = static_cast<float>(source->w), H = static_cast<float>(source->h);
    const int x0 = std::clamp(static_cast<int>(std::lround(part.x * W)), 0, source->w - 1);
    const int x1 = std::clamp(static_cast<int>(std::lround((part.x + part.width) * W)), x0 + 1, source->w);
    const int y0 = std::clamp(static_cast<int>(std::lround((1.0f - part.y - part.height) * H)), 0, source->h - 1);
    const int y1 = std::clamp(static_cast<int>(std::lround((1.0f - part.y) * H)), y0 + 1, source->h);
    SDL_Surface* out = NewSurface(x1 - x0, y1 - y0);
    // Copied row by row because the two pitches can differ; 4 is the bytes per pixel.
    for (int y = y0; y < y1; ++y) std::memcpy(Row(out, y - y0), Row(source, y) + x0, static_cast<std::size_t>(x1 - x0) * 4);
    return out;
}

SDL_Surface* Padded(SDL_Surface* source, float scale) {
    SDL_Surface* out = NewSurface(Side(static_cast<float>(source->w) * scale), Side(static_cast<float>(source->h) * scale));
    // A width of 100 at scale 1.5 becomes 150 with 25 clear on the left. When the new surface is
    // smaller, the offset is negative and the bounds checks below crop the source.
    const int ox = (out->w - source->w) / 2, oy = (out->h - source->h) / 2;
    for (int y = 0; y < source->h; ++y) {
        const int dy = oy + y;
        if (dy < 0 || dy >= out->h) continue;
        for (int x = 0; x < source->w; ++x) {
            const int dx = ox + x;
            if (dx >= 0 && dx < out->w) Row(out, dy)[dx] = Row(source, y)[x];
        }
    }
    return out;
}

SDL_Surface* Placeholder(int width, int height) {
    Sprite s;
    s.shape = ShapeKind::Rect;
    s.fill = {1.0f, 0.0f, 1.0f, 1.0f};
    s.outline = {0.4f, 0.0f, 0.4f, 1.0f};
    s.outlineWidth = 2.0f;
    return DrawShape(s, width, height);
}

}  // namespace Engine::PixelOps
