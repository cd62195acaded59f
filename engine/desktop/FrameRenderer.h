#pragma once
// Draws a world's current frame with a painter: the background, then sprite
// renderers and particle systems (particles as small round sprites of the
// system's size and colour), then the UI canvases (by sorting order, then hierarchy order):
// images with their sprites and fills, texts, canvas-group alpha and the clips
// of rect masks (scroll-view viewports). Keeps its scratch lists between
// frames, so drawing a steady frame allocates nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Painter;
class World;
class SpriteRenderer;
class ParticleSystem;
struct Sprite;

class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();

    Color Background() const { return background_; }
    void SetBackground(Color c) { background_ = c; }

    // Begins a painter frame, draws everything and ends it.
    void Draw(World& world, Painter& painter);

private:
    struct SpriteItem {
        SpriteRenderer* renderer;  // or null for a particle system
        ParticleSystem* particles;
        int order;
        std::uint32_t index;
    };
    struct UiItems;
    void DrawSprites(World& world, Painter& painter);
    void DrawUi(World& world, Painter& painter);

    Color background_{0.55f, 0.78f, 0.92f, 1.0f};
    std::vector<SpriteItem> sprites_;
    std::unique_ptr<UiItems> ui_;
    std::unique_ptr<Sprite> dot_;  // the look of a particle
};

}  // namespace Engine
