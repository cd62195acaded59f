/*
 * Works out where an image's sprite lands in its rectangle and how much of it a linear fill shows.
 * FilledRect starts from DrawRect, so the fill is measured on the letterboxed picture and not on
 * the full rectangle. Changes made by the setters go through SetDrawn.
 */
#include "engine/ui/Image.h"
#include "engine/ui/UiFields.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace Engine {

void Image::SetFillAmount(float amount) { SetDrawn(fillAmount_, std::clamp(amount, 0.0f, 1.0f)); }

void Image::SetNativeSize() {
    if (!sprite_.asset) return;
    Transform& t = GetTransform();
    t.SetAnchorMax(t.AnchorMin());
    t.SetSizeDelta(sprite_.asset->size);
}

Rect Image::DrawRect() const {
    const Rect r = GetTransform().LocalRect();
    // Sizes of zero or less would break the aspect divisions below, so the rectangle is returned
    // as it is.
    if (!preserveAspect_ || !sprite_.asset || sprite_.asset->size.x <= 0.0f || sprite_.asset->size.y <= 0.0f || r.width <= 0.0f ||
        r.height <= 0.0f)
        return r;
    const float spriteAspect = sprite_.asset->size.x / sprite_.asset->size.y;
    const float rectAspect = r.width / r.height;
    Rect out = r;
    // A 200 by 100 sprite in a 100 by 100 rectangle has aspect 2 against 1: it keeps the width,
    // gets height 50 and moves by 25 to stay centred.
    if (spriteAspect > rectAspect) {
        out.height = r.width / spriteAspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    } else {
        out.width = r.height * spriteAspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    }
    return out;
}

Rect Image::FilledRect() const {
    Rect r = DrawRect();
    if (type_ != ImageType::Filled) return r;
    if (fillMethod_ == FillMethod::Horizontal) {
        // With width 200 and amount 0.25 the shown part is 50 wide; from the right it starts at
        // 150.
        const float w = r.width * FillAmount();
        if (fillOrigin_ == 1) r.x += r.width - w;  // from the right
        r.width = w;
    } else if (fillMethod_ == FillMethod::Vertical) {
        const float h = r.height * FillAmount();
        if (fillOrigin_ == 1) r.y += r.height - h;  // from the top
        r.height = h;
    }
    return r;
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    SetDrawn(sprite_.asset, std::move(sprite));
    // Without this the old address would stay beside a sprite it was not set for.
    sprite_.address = {};
}

void Image::Describe(FieldVisitor& v) {
    Graphic::Describe(v);
    v.Field("sprite", sprite_)
        .Field("type", type_)
        .Field("preserveAspect", preserveAspect_)
        .Field("fillAmount", fillAmount_)
        .Field("fillMethod", fillMethod_)
        .Field("fillOrigin", fillOrigin_)
        .Field("fillClockwise", fillClockwise_);
}

}  // namespace Engine
