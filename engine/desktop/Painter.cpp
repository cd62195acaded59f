/*
 * Draws sprites, text, radial fills and shaded quads through an SDL renderer, between BeginFrame
 * and EndFrame. Shapes are mapped to output pixels by ToOutput and gathered into one triangle
 * batch for as long as they share a texture. Anything that changes the texture, clip or view, or
 * draws directly, must call Flush first, or the paint order breaks. On the software renderer
 * upright rectangles skip the triangles and use plain fills and copies. Textures are cached by
 * raster id and dropped in EndFrame after going unused for a while.
 */
#include "engine/desktop/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/desktop/SpriteRasterizer.h"

namespace Engine {
namespace {

// Infinite and NaN values become 0; 0.5 becomes 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f)); }

// A point of the quad at (s, t) in 0..1 of its width and height (t from the bottom).
Vec2 At(const Quad& q, float s, float t) {
    // Corners run bottom left, top left, top right, bottom right; the index order 0 1 2, 0 2 3
    // used below relies on it.
    const Vec2 bottom = Vec2::Lerp(q.corner[0], q.corner[3], s);
    const Vec2 top = Vec2::Lerp(q.corner[1], q.corner[2], s);
    return Vec2::Lerp(bottom, top, t);
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, SpriteRasterizer& sprites, TextRasterizer& texts)
    : renderer_(renderer), sprites_(sprites), texts_(texts) {
    textures_.reserve(512);
    vertices_.reserve(1024);
    indices_.reserve(3072);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // If the query fails this stays false and everything is drawn as triangles.
    fillRects_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Painter::~Painter() {
    // The renderer must still exist here, since the textures belong to it.
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
}

void Painter::BeginFrame(Vec2 screenSize, Color background) {
    ++frame_;
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
    batches_ = 0;
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // At least 1 each way, as the scales below divide by it. A screen 1280 wide on an output of
    // 2560 gives scaleX_ 2.
    screen_ = {std::max(1.0f, screenSize.x), std::max(1.0f, screenSize.y)};
    scaleX_ = static_cast<float>(w) / screen_.x;
    scaleY_ = static_cast<float>(h) / screen_.y;
    outputHeight_ = static_cast<float>(h);
    background_ = background;
    viewScale_ = 1.0f;
    viewOffset_ = {};
    inView_ = false;
    clippedAway_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(background.r), Byte(background.g), Byte(background.b), Byte(background.a));
    SDL_RenderClear(renderer_);
}

void Painter::EndFrame() {
    // The last batch must be drawn while its clip is still set and its texture still exists.
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture drawn in this frame has lastUsed equal to frame_ and stays.
        if (it->second.lastUsed + kKeepFrames < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    texts_.Sweep(frame_);
}

// Uploads a raster on its first use and returns the same texture for that id afterwards, so
// changed pixels need a new id. A null result means there is nothing to draw; a failed upload is
// not cached and is tried again at the next draw.
SDL_Texture* Painter::TextureFor(const Raster& raster) {
    if (raster.surface == nullptr) return nullptr;
    auto it = textures_.find(raster.id);
    if (it == textures_.end()) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, raster.surface);
        if (t == nullptr) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // The software renderer stretches smoothly only through scratch surfaces (allocated on
        // every copy); its nearest-pixel stretch blends in place.
        SDL_SetTextureScaleMode(t, fillRects_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        it = textures_.emplace(raster.id, CachedTexture{t, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

// Applies the view's mapping, then flips y, because the screen counts from the bottom and the
// output from the top. Without a view, y 100 at scaleY_ 2 on an output 600 high lands on row 400.
SDL_FPoint Painter::ToOutput(Vec2 p) const {
    const Vec2 q = p * viewScale_ + viewOffset_;
    return {q.x * scaleX_, outputHeight_ - q.y * scaleY_};
}

SDL_Rect Painter::OutputRect(Rect s) const {
    // The output's top left is the rectangle's upper edge, hence y plus height.
    const SDL_FPoint tl = ToOutput({s.x, s.y + s.height});
    return SDL_Rect{static_cast<int>(std::floor(tl.x)), static_cast<int>(std::floor(tl.y)),
                    std::max(0, static_cast<int>(std::lround(s.width * viewScale_ * scaleX_))),
                    std::max(0, static_cast<int>(std::lround(s.height * viewScale_ * scaleY_)))};
}

// Sets the clip in output pixels; null means no limit beyond the view's own. Inside a view the
// clip is cut to viewClip_, so nothing drawn there can spill out of it. Callers flush first,
// because shapes still waiting belong to the old clip.
void Painter::ApplyClip(const SDL_Rect* clip) {
    SDL_Rect cut{};
    if (inView_) {
        if (clip == nullptr) cut = viewClip_;
        else if (SDL_IntersectRect(clip, &viewClip_, &cut) == SDL_FALSE) cut = SDL_Rect{};
        clip = &cut;
    }
    // With an empty clip the renderer's own clip is lifted, and it is this flag that makes the
    // draw methods return early. A new draw method has to test it too.
    clippedAway_ = clip != nullptr && (clip->w <= 0 || clip->h <= 0);
    SDL_RenderSetClipRect(renderer_, clippedAway_ ? nullptr : clip);
}

void Painter::PushVertex(Vec2 screen, Color c, float u, float v) {
    SDL_Vertex vx;
    vx.position = ToOutput(screen);
    vx.color = SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    vx.tex_coord = SDL_FPoint{u, 1.0f - v};  // textures count rows from the top
    vertices_.push_back(vx);
}

// Returns the index of the shape's first vertex, which its indices must be offset by. A second
// quad with the same texture gets base 4 and indices 4 5 6, 4 6 7. Null is a batch of its own, for
// plain colour. Call it after the last step that may flush, as a flush restarts the count at 0.
int Painter::BeginShape(SDL_Texture* texture) {
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
    return static_cast<int>(vertices_.size());
}

void Painter::Flush() {
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++batches_;
    }
    vertices_.clear();
    indices_.clear();
}

// True means the quad is dealt with, even if it covered no pixel; false leaves it to the caller's
// triangles.
bool Painter::FillUpright(const Quad& q, Color c) {
    if (!fillRects_) return false;
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = ToOutput(q.corner[i]);
    // The second case is a quad turned by a quarter, where the edge from corner 0 to corner 1 lies
    // flat.
    const bool upright = (p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y) ||
                         (p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x);
    if (!upright) return false;
    Flush();
    // The pixels the triangles would cover: the software renderer cuts their corners to whole
    // pixels. The fill gets whole edges too (it would cut its width apart and widen an empty one).
    const float x0 = std::trunc(std::min({p[0].x, p[1].x, p[2].x, p[3].x})), x1 = std::trunc(std::max({p[0].x, p[1].x, p[2].x, p[3].x}));
    const float y0 = std::trunc(std::min({p[0].y, p[1].y, p[2].y, p[3].y})), y1 = std::trunc(std::max({p[0].y, p[1].y, p[2].y, p[3].y}));
    // An edge pair such as 10.2 and 10.9 truncates to 10 and 10: no pixel is covered.
    if (x1 <= x0 || y1 <= y0) return true;
    const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderFillRectF(renderer_, &r);
    ++batches_;
    return true;
}

// Copies the given part of the texture onto the same part of the quad. True means done; false
// leaves the batch as it was, and the caller draws triangles instead.
bool Painter::CopyUpright(SDL_Texture* texture, const Quad& q, Color color, Rect part) {
    // Inside a magnifying view a translucent copy costs this renderer scratch surfaces; a view
    // is small, so its triangles stay small too.
    if (!fillRects_ || inView_) return false;
    const float s0 = part.x, s1 = part.x + part.width, t0 = part.y, t1 = part.y + part.height;
    // a: the part's lower left, c: its upper right; b and d must share their edges, else the
    // quad is turned or sheared and only triangles draw it.
    const SDL_FPoint a = ToOutput(At(q, s0, t0)), b = ToOutput(At(q, s0, t1)), c = ToOutput(At(q, s1, t1)),
                     d = ToOutput(At(q, s1, t0));
    if (!(b.x == a.x && b.y == c.y && d.x == c.x && d.y == a.y)) return false;
    // A flipped copy goes through scratch surfaces on this renderer: triangles draw it.
    if (c.x < a.x || c.y > a.y) return false;
    if (a.x == c.x || a.y == c.y) return true;  // nothing to cover
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    // Shapes still waiting were drawn earlier and must end up beneath this copy.
    Flush();
    // Texture rows count from the top, so the part's upper edge gives the first row: y 0.25 and
    // height 0.5 of a texture 100 high is row 25, 50 rows. At least one texel is taken, so a thin
    // sliver still shows something.
    const SDL_Rect source{static_cast<int>(std::lround(s0 * static_cast<float>(tw))),
                          static_cast<int>(std::lround((1.0f - t1) * static_cast<float>(th))),
                          std::max(1, static_cast<int>(std::lround(part.width * static_cast<float>(tw)))),
                          std::max(1, static_cast<int>(std::lround(part.height * static_cast<float>(th))))};
    const SDL_FRect target{std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)};
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
    SDL_RenderCopyF(renderer_, texture, &source, &target);
    // Triangles take their tint from the vertices; the texture's own stays neutral for them.
    // (The renderer runs its queue later but keeps each copy's tint with it.)
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    ++batches_;
    return true;
}

// Draws the sprite, or plain colour when it is null. Part is in 0..1 of the quad and crops without
// stretching: a width of 0.5 from x 0 shows the left half of the image on the left half of the
// quad.
void Painter::DrawSprite(const Sprite* sprite, const Quad& q, Color color, Rect part) {
    if (clippedAway_ || color.a <= 0.0f || part.width <= 0.0f || part.height <= 0.0f) return;
    if (sprite == nullptr) {
        const Quad shown{{At(q, part.x, part.y), At(q, part.x, part.y + part.height), At(q, part.x + part.width, part.y + part.height),
                          At(q, part.x + part.width, part.y)}};
        if (FillUpright(shown, color)) return;
    }
    SDL_Texture* texture = sprite != nullptr ? TextureFor(sprites_.Get(*sprite)) : nullptr;
    // A sprite without a texture is left out rather than drawn as a plain box.
    if (sprite != nullptr && texture == nullptr) return;
    if (texture != nullptr && CopyUpright(texture, q, color, part)) return;
    const int base = BeginShape(texture);
    const float s0 = part.x, s1 = part.x + part.width, t0 = part.y, t1 = part.y + part.height;
    PushVertex(At(q, s0, t0), color, s0, t0);
    PushVertex(At(q, s0, t1), color, s0, t1);
    PushVertex(At(q, s1, t1), color, s1, t1);
    PushVertex(At(q, s1, t0), color, s1, t0);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// Fills a share of the quad as a fan of triangles from its centre to its edge. The fill starts at
// the middle of the bottom, right, top or left side for origin 0 to 3. An amount of 0.25 from
// origin 0, clockwise, covers the lower left quarter.
void Painter::DrawRadial(const Sprite* sprite, const Quad& q, Color color, float amount, int origin, bool clockwise) {
    amount = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, 1.0f);
    if (clippedAway_ || color.a <= 0.0f || amount <= 0.0f) return;
    if (amount >= 1.0f) {
        DrawSprite(sprite, q, color);
        return;
    }
    SDL_Texture* texture = sprite != nullptr ? TextureFor(sprites_.Get(*sprite)) : nullptr;
    if (sprite != nullptr && texture == nullptr) return;
    const int base = BeginShape(texture);
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(origin, 0, 3)] * kDegToRad;
    // Angles grow counter-clockwise since t counts upwards, so clockwise is negative.
    const float sweep = amount * 6.2831853f * (clockwise ? -1.0f : 1.0f);
    constexpr int kSteps = 96;
    // An amount of 0.25 takes 24 steps of 3.75 degrees, which puts step 12 exactly on the corner.
    const int steps = std::max(2, static_cast<int>(std::ceil(kSteps * amount)));
    PushVertex(At(q, 0.5f, 0.5f), color, 0.5f, 0.5f);
    for (int i = 0; i <= steps; ++i) {
        const float a = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        const float dx = std::cos(a), dy = std::sin(a);
        // The larger of the two is at least about 0.707, so this cannot divide by zero. At 45
        // degrees k is 0.707 and the point lands on (1, 1).
        const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));  // out to the edge of the box
        const float s = 0.5f + dx * k, t = 0.5f + dy * k;
        PushVertex(At(q, s, t), color, s, t);
        if (i > 0) {
            // The centre is at base and rim point i at base + 1 + i, so these are the centre, the
            // previous rim point and this one.
            indices_.push_back(base);
            indices_.push_back(base + i);
            indices_.push_back(base + i + 1);
        }
    }
}

// Rasterizes the text at output resolution, so that it stays sharp, then places it in the box in
// screen units. The shares divide up the free space: hShare 0 is left and 1 right, vShare 0 is top
// and 1 bottom.
void Painter::DrawText(TextRequest r, const Quad& box, float hShare, float vShare, Color color) {
    if (clippedAway_ || color.a <= 0.0f || r.text.empty()) return;
    // Output pixels per screen pixel of the text's box: a view's magnification makes a larger raster.
    const float outX = scaleX_ * viewScale_, outY = scaleY_ * viewScale_;
    r.scale *= outX;
    r.boxWidth = static_cast<int>(std::lround(static_cast<float>(r.boxWidth) * outX));
    r.boxHeight = static_cast<int>(std::lround(static_cast<float>(r.boxHeight) * outY));
    const Raster& raster = texts_.Get(r, frame_);
    SDL_Texture* texture = TextureFor(raster);
    if (texture == nullptr) return;
    const Vec2 across = box.corner[3] - box.corner[0];
    const Vec2 up = box.corner[1] - box.corner[0];
    const float boxW = across.Length(), boxH = up.Length();
    // A box without width or height gives no direction to lay the text along.
    if (boxW <= 0.0f || boxH <= 0.0f) return;
    // Unit vectors along the box's edges, so the text turns with the box.
    const Vec2 u = across / boxW, v = up / boxH;
    // Back to screen units: a raster 180 pixels wide at outX 2 covers 90.
    const float tw = static_cast<float>(raster.surface->w) / outX;
    const float th = static_cast<float>(raster.surface->h) / outY;
    // Negative when the text is wider than the box: 120 in a box of 100 at share 0.5 starts at -10
    // and overhangs both sides equally.
    const float x0 = (boxW - tw) * hShare;
    const float top = boxH - (boxH - th) * vShare;  // from the bottom of the box
    const Vec2 tl = box.corner[0] + u * x0 + v * top;
    const Vec2 bl = tl - v * th;
    if (CopyUpright(texture, Quad{{bl, tl, tl + u * tw, bl + u * tw}}, color, Rect{0, 0, 1, 1})) return;
    const int base = BeginShape(texture);
    PushVertex(bl, color, 0, 0);
    PushVertex(tl, color, 0, 1);
    PushVertex(tl + u * tw, color, 1, 1);
    PushVertex(bl + u * tw, color, 1, 0);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// Blends one colour per corner across the quad, in the corners' order. Equal colours go to
// DrawSprite, which can use a plain fill; a quad with some visible corners is still drawn and
// fades towards the others.
void Painter::DrawShaded(const Quad& q, const Color (&colors)[4]) {
    if (clippedAway_) return;
    if (colors[0] == colors[1] && colors[1] == colors[2] && colors[2] == colors[3]) {
        DrawSprite(nullptr, q, colors[0]);
        return;
    }
    if (colors[0].a <= 0.0f && colors[1].a <= 0.0f && colors[2].a <= 0.0f && colors[3].a <= 0.0f) return;
    const int base = BeginShape(nullptr);
    static constexpr float kS[4] = {0, 0, 1, 1}, kT[4] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i) PushVertex(q.corner[i], colors[i], kS[i], kT[i]);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// Replaces the previous clip rather than nesting in it. Inside a view the rectangle goes through
// the view's mapping, unlike the clip given to BeginView.
void Painter::SetClip(Rect s) {
    Flush();
    const SDL_Rect r = OutputRect(s);
    ApplyClip(&r);
}

void Painter::ClearClip() {
    Flush();
    ApplyClip(nullptr);
}

// Maps a point p to p * scale + offset until EndView. Scale 2 with offset (-100, -50) magnifies
// around (100, 50), which stays in place. Views do not nest: a second call replaces the first.
void Painter::BeginView(float scale, Vec2 offset, Rect clip) {
    Flush();
    inView_ = false;
    // The mapping must be neutral before OutputRect is called, or an earlier view would still
    // scale the clip.
    viewScale_ = 1.0f;
    viewOffset_ = {};
    viewClip_ = OutputRect(clip);  // the clip is in screen pixels, outside the mapping
    viewScale_ = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
    viewOffset_ = offset;
    inView_ = true;
    // With inView_ set, null stands for the view's whole area.
    ApplyClip(nullptr);
    if (clippedAway_) return;
    // The view hides the frame under it: its own background first.
    SDL_SetRenderDrawColor(renderer_, Byte(background_.r), Byte(background_.g), Byte(background_.b), Byte(background_.a));
    // Without blending, a translucent background replaces the pixels beneath instead of mixing
    // with them. Blending has to be restored, as plain-colour shapes depend on the mode set once
    // in the constructor.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &viewClip_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++batches_;
}

// Returns to the unmapped screen with no clip at all; a clip set before the view has to be set
// again.
void Painter::EndView() {
    Flush();
    inView_ = false;
    viewScale_ = 1.0f;
    viewOffset_ = {};
    ApplyClip(nullptr);
}

}  // namespace Engine
