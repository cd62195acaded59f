#pragma once
// What the UI looks like this frame, as data for a renderer: every visible
// graphic of every root canvas, back to front (sorting order, then hierarchy),
// with its world corners, final colour (canvas-group alpha included) and the
// screen rectangle that masks clip it to. The renderer reads the rest from the
// graphic (an Image's sprite and fill, a Text's content and font).

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

class Canvas;
class Graphic;
class World;

struct UiDrawItem {
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    int sortingOrder = 0;
    std::uint32_t drawIndex = 0;
    Vec3 corners[4]{};   // bottom-left, top-left, top-right, bottom-right, in screen pixels
    Color color{};       // the graphic's draw colour times its canvas groups' alpha
    bool clipped = false;
    Rect clip{};         // screen rectangle to clip to, when clipped
};

class UiDrawList {
public:
    UiDrawList() { items_.reserve(256); }

    // Replaces the items with the world's UI as it stands. Fully transparent graphics are left out.
    void Collect(World& world);
    const std::vector<UiDrawItem>& Items() const { return items_; }

private:
    std::vector<UiDrawItem> items_;
};

}  // namespace Engine
