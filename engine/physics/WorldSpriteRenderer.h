#pragma once
// A sprite in world units, drawn through the main camera (where SpriteRenderer
// sits at screen pixels): the sprite's drawn size divided by its pixels per
// unit, around its pivot, placed by the object's transform (position, rotation,
// scale, mirroring), tinted by a colour. Drawn with the other sprites, lower
// sorting orders first, then in hierarchy order; nothing without a main camera.

#include <memory>

#include "engine/base/Math.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Sprite.h"
#include "engine/core/Component.h"

namespace Engine {

class FieldVisitor;

class WorldSpriteRenderer : public Component {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_.asset; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    Color GetColor() const { return color_; }
    void SetColor(Color c) { SetDrawn(color_, c); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { SetDrawn(sortingOrder_, order); }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Must be above 0 (else refused with a log).
    void SetPixelsPerUnit(float pixels);

    // The sprite's rectangle in the object's local units (empty without a sprite).
    Rect LocalRect() const;
    // The four corners in world units: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vec3 (&corners)[4]) const;
    // The upright world box around those corners (what a road measures its segment by).
    Rect Bounds() const;

    void Describe(FieldVisitor& visitor);

private:
    AssetRef<Sprite> sprite_;
    Color color_ = Color::White();
    int sortingOrder_ = 0;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
};

}  // namespace Engine
