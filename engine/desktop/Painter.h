#pragma once
// Draws rasters onto an SDL renderer in screen coordinates (pixels, y up,
// origin bottom-left), scaled to whatever size the renderer's output has.
// Quads take the four corners of a transformed rectangle, so rotation, scale
// and mirroring come from the object's transform. Textures are made from
// rasters on first use and kept while used; a steady frame allocates nothing.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/content/Sprite.h"
#include "engine/base/Math.h"
#include "engine/desktop/TextRasterizer.h"

namespace Engine {

class SpriteRasterizer;

// World corners of a rectangle: bottom-left, top-left, top-right, bottom-right.
struct Quad {
    Vec2 corner[4];
};

class Painter {
public:
    // Frames a texture may go unused before it is dropped.
    static constexpr std::uint64_t kKeepFrames = 300;

    Painter(SDL_Renderer* renderer, SpriteRasterizer& sprites, TextRasterizer& texts);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Starts a frame of a screen this size: clears to the background.
    void BeginFrame(Vec2 screenSize, Color background);
    // Sends the last batch and drops textures unused for a while.
    void EndFrame();

    // A sprite (or, without one, a plain colour) over the quad; `part` is the share of the
    // look shown, in 0..1 from the bottom-left, mapped onto the same share of the quad.
    void DrawSprite(const Sprite* sprite, const Quad& quad, Color color, Rect part = {0, 0, 1, 1});
    // A radial fill: `amount` of a turn from `origin` (0 bottom, 1 right, 2 top, 3 left).
    void DrawRadial(const Sprite* sprite, const Quad& quad, Color color, float amount, int origin, bool clockwise);
    // Text laid out inside the quad; shares place it (0 left/top .. 1 right/bottom).
    // The request's scale and box are in screen pixels; the painter adds its own output scale.
    void DrawText(TextRequest request, const Quad& box, float horizontalShare, float verticalShare, Color color);

    // A plain quad shaded between colours at its corners (bottom-left, top-left, top-right, bottom-right).
    void DrawShaded(const Quad& quad, const Color (&colors)[4]);

    // Limits drawing to a screen rectangle until ClearClip (inside a view, to its part of the view's clip).
    void SetClip(Rect screen);
    void ClearClip();

    // Draws what follows as a camera's view until EndView: a screen point p lands at
    // p * scale + offset, only inside `clip` (screen pixels), which is first filled with the
    // frame's background. Clips set inside the view are cut to it.
    void BeginView(float scale, Vec2 offset, Rect clip);
    void EndView();

    // Output pixels per screen pixel, horizontally.
    float PixelScale() const { return scaleX_; }
    std::size_t TextureCount() const { return textures_.size(); }
    std::uint64_t Frame() const { return frame_; }
    // Batches sent to the renderer since BeginFrame.
    int BatchCount() const { return batches_; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Texture* TextureFor(const Raster& raster);
    SDL_FPoint ToOutput(Vec2 screen) const;
    // Output pixels of a rectangle of (view-mapped) screen pixels.
    SDL_Rect OutputRect(Rect screen) const;
    // Sets the renderer's clip, cut to the view's; false when nothing is left to draw in.
    void ApplyClip(const SDL_Rect* clip);
    // Starts a shape on `texture`: sends the batch first when it uses another one.
    // Returns the index of the shape's first vertex.
    int BeginShape(SDL_Texture* texture);
    void PushVertex(Vec2 screen, Color color, float u, float v);
    void Flush();
    // Fills the quad as a rectangle when that is how it is drawn best; false when it is not.
    bool FillUpright(const Quad& quad, Color color);
    // Copies the texture's `part` onto the quad as a rectangle when that is how it is drawn
    // best (the software renderer, an upright quad, flips allowed); false when it is not.
    bool CopyUpright(SDL_Texture* texture, const Quad& quad, Color color, Rect part);

    SDL_Renderer* renderer_;
    SpriteRasterizer& sprites_;
    TextRasterizer& texts_;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int batches_ = 0;
    // The software renderer blends triangles through a scratch surface each (allocated, slow,
    // and for large textured ones, SDL 2.26 reads past that surface and can crash); its
    // rectangle fill and copy blend in place.
    bool fillRects_ = false;
    Vec2 screen_{1, 1};
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float outputHeight_ = 1.0f;
    Color background_{};
    // The view being drawn: its mapping of screen points and its clip in output pixels.
    float viewScale_ = 1.0f;
    Vec2 viewOffset_{};
    bool inView_ = false;
    SDL_Rect viewClip_{};
    // The clip leaves nothing: draws are dropped (an empty SDL clip would clip nothing).
    bool clippedAway_ = false;
    std::uint64_t frame_ = 0;
};

}  // namespace Engine
