#pragma once
// A sprite drawn at its object outside any canvas: placed by the object's
// transform (world position in screen pixels, rotation, scale) around the
// sprite's pivot at the sprite's drawn size (natural size, cut and padded
// canvas included), tinted by a colour. Drawn
// before the UI, lower sorting orders first, then in hierarchy order.

#include <memory>

#include "engine/content/Sprite.h"
#include "engine/core/Component.h"
#include "engine/base/Math.h"

namespace Engine {

class SpriteRenderer : public Component {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { SetDrawn(sprite_, std::move(sprite)); }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { SetDrawn(color_, c); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { SetDrawn(sortingOrder_, order); }

private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::White();
    int sortingOrder_ = 0;
};

}  // namespace Engine
