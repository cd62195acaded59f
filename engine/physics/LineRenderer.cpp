/*
 * Holds the points, widths and colours of a line, reports changes to them through MarkDrawnChanged
 * or SetDrawn, and gives each point in world units.
 */
#include "engine/physics/LineRenderer.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace Engine {

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    // Compares length and elements, so setting an equal list does not count as a change.
    if (std::equal(positions.begin(), positions.end(), positions_.begin(), positions_.end())) return;
    positions_.assign(positions.begin(), positions.end());
    MarkDrawnChanged();
}

Vec3 LineRenderer::WorldPosition(int index) const {
    const Vec3 p = positions_[static_cast<std::size_t>(index)];
    return useWorldSpace_ ? p : GetTransform().TransformPoint(p);
}

void LineRenderer::SetWidths(float start, float end) {
    // With 0 as the first argument, std::max also turns NaN into 0.
    SetDrawn(startWidth_, std::max(0.0f, start));
    SetDrawn(endWidth_, std::max(0.0f, end));
}

void LineRenderer::SetColors(Color start, Color end) {
    SetDrawn(startColor_, start);
    SetDrawn(endColor_, end);
}

void LineRenderer::Describe(FieldVisitor& v) {
    v.Field("positions", positions_)
        .Field("startWidth", startWidth_)
        .Field("endWidth", endWidth_)
        .Field("startColor", startColor_)
        .Field("endColor", endColor_)
        .Field("useWorldSpace", useWorldSpace_);
}

}  // namespace Engine
