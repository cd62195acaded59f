#pragma once
// Makes a canvas's graphics hit by pointer raycasts. A canvas without an
// enabled raycaster is drawn but never receives pointer events. Its own
// Raycast answers the hits of its canvas alone (drop tests of one panel).

#include <vector>

#include "engine/ui/UiBehaviour.h"
#include "engine/base/Math.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {

class GraphicRaycaster : public UiBehaviour {
public:
    static constexpr UiKind kKind = UiKind::Raycaster;
    GraphicRaycaster() : UiBehaviour(UiKind::Raycaster) {}

    // Replaces `out` with the hits at the screen point on this canvas, front-most first.
    void Raycast(Vec2 screen, std::vector<RaycastResult>& out);
};

}  // namespace Engine
