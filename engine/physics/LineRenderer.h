#pragma once
// A line through points, in world units, drawn through the main camera (unlike
// sprites, which sit at screen pixels): a band of the width at each point,
// widening from the start width to the end width along its length, shaded from
// the start colour to the end colour. Points are in the object's local units
// (its transform applied) unless world space is set. No joins or caps: the band
// of each segment ends square at its points. Drawn with the sprites, in
// hierarchy order; nothing is drawn without a main camera or with fewer than two points.

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/base/Math.h"

namespace Engine {

class FieldVisitor;

class LineRenderer : public Component {
public:
    std::span<const Vec3> Positions() const { return positions_; }
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositions(std::span<const Vec3> positions);
    // Point i in world units; i must be in [0, PositionCount()).
    Vec3 WorldPosition(int index) const;

    float StartWidth() const { return startWidth_; }
    float EndWidth() const { return endWidth_; }
    // Widths below 0 are taken as 0.
    void SetWidths(float start, float end);
    Color StartColor() const { return startColor_; }
    Color EndColor() const { return endColor_; }
    void SetColors(Color start, Color end);
    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool on) { SetDrawn(useWorldSpace_, on); }

    void Describe(FieldVisitor& visitor);

private:
    std::vector<Vec3> positions_;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    bool useWorldSpace_ = true;
};

}  // namespace Engine
