#pragma once
// Draws a world's current frame with a painter: the background, then sprite
// renderers, line renderers and particle systems (particles as small round sprites of the
// system's size and colour), then the UI canvases (by sorting order, then hierarchy order):
// images with their sprites and fills, texts, canvas-group alpha and the clips
// of rect masks (scroll-view viewports). Then the views of the cameras other than the
// main one (CameraViewList): each the same scene again, mapped into its rectangle over
// its own background. Keeps its scratch lists between
// frames, so drawing a steady frame allocates nothing. DrawIfChanged skips a
// frame that would look like the one it drew last (see DrawnRevision).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

class Camera;
class CameraViewList;
class LineRenderer;
class Painter;
class World;
class SpriteRenderer;
class WorldSpriteRenderer;
class ParticleSystem;
struct Sprite;

class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();

    Color Background() const { return background_; }
    void SetBackground(Color c) {
        if (c != background_) Invalidate();
        background_ = c;
    }
    // What a frame is cleared to: the first enabled camera's clear colour when it has one, else Background().
    Color ClearColorOf(World& world) const;

    // Begins a painter frame, draws everything and ends it.
    void Draw(World& world, Painter& painter);
    // Draws only when the frame would look different from the one this call drew last:
    // the World's drawn revision or the screen size changed, or Invalidate was called.
    // True when it drew. Draw alone (a screen capture) leaves what this call compares.
    bool DrawIfChanged(World& world, Painter& painter);
    // The next DrawIfChanged draws: the window was exposed or its pixels were lost.
    void Invalidate() { drawnRevision_ = 0; }

private:
    struct SpriteItem {
        SpriteRenderer* renderer;  // one of the four
        ParticleSystem* particles;
        LineRenderer* line;
        WorldSpriteRenderer* worldSprite;
        int order;
        std::uint32_t index;
    };
    struct UiItems;
    void CollectSprites(World& world);
    // The scene as collected: once for the frame, once more for each camera view.
    void DrawScene(Painter& painter);
    void DrawSprites(Painter& painter);
    void DrawLine(const LineRenderer& line, Painter& painter);
    void DrawUi(Painter& painter);

    Color background_{0.55f, 0.78f, 0.92f, 1.0f};
    std::vector<SpriteItem> sprites_;
    std::unique_ptr<UiItems> ui_;
    std::unique_ptr<Sprite> dot_;  // the look of a particle
    std::unique_ptr<CameraViewList> views_;
    const Camera* main_ = nullptr;  // during a Draw: what lines are drawn through
    std::uint64_t drawnRevision_ = 0;  // 0: draw next time
    Vec2 drawnScreen_{};
};

}  // namespace Engine
