/*
 * Sizes a photo from a given height and sets its four frame corners around the result.
 */
#include "game/menus/panels/PhotoView.h"

#include "engine/content/FieldVisitor.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace QuenbyKids::Molari::UI::Views {

void PhotoView::Describe(Engine::FieldVisitor& v) {
    v.Field("_photoContainer", _photoContainer)
        .Field("_leftUpFrame", _leftUpFrame)
        .Field("_leftDownFrame", _leftDownFrame)
        .Field("_rightUpFrame", _rightUpFrame)
        .Field("_rightDownFrame", _rightDownFrame)
        .Field("_frameOffset", _frameOffset);
}

void PhotoView::Init(std::shared_ptr<const Engine::Sprite> sprite, float height) {
    float width = height;
    // The width keeps the sprite's aspect: 800 by 600 shown at height 360 is 480 wide. A null
    // sprite or one of zero height counts as square. This is read before the sprite is moved away
    // below.
    if (sprite != nullptr && sprite->size.y > 0.0f) width = height / sprite->size.y * sprite->size.x;
    if (auto* photo = _photoContainer.Get()) {
        photo->SetSprite(std::move(sprite));
        photo->SetPreserveAspect(true);
    }
    SetFramePositions(width, height);
}

void PhotoView::SetFramePositions(float width, float height) {
    // Corners are placed from the centre, with y upward. At 480 by 360 and offset 5, the left
    // upper one sits at (-235, 175) and the right lower one at (235, -175).
    const float w = width / 2.0f, h = height / 2.0f, o = _frameOffset;
    auto place = [](const Engine::Ref<Engine::Image>& corner, Engine::Vec2 at) {
        if (auto* image = corner.Get()) image->GetGameObject().GetTransform().SetAnchoredPosition(at);
    };
    place(_leftUpFrame, {o - w, h - o});
    place(_leftDownFrame, {o - w, o - h});
    place(_rightUpFrame, {w - o, h - o});
    place(_rightDownFrame, {w - o, o - h});
}

}  // namespace QuenbyKids::Molari::UI::Views
