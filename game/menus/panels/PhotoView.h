#pragma once
// One photo of the album with its four frame corners, which sit `_frameOffset`
// inside the photo's corners.
//
// Fields: "_photoContainer" (Image), "_leftUpFrame", "_leftDownFrame", "_rightUpFrame",
// "_rightDownFrame" (Image), "_frameOffset" (default 5).

#include <memory>

#include "engine/base/Ref.h"
#include "engine/inject/View.h"

namespace Engine {
class FieldVisitor;
class Image;
struct Sprite;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class PhotoView final : public Engine::Inject::View {
public:
    void Describe(Engine::FieldVisitor& v);
    // Shows the photo at `height`, as wide as its aspect makes it.
    void Init(std::shared_ptr<const Engine::Sprite> sprite, float height);
    void SetFramePositions(float width, float height);

    Engine::Image* Photo() const { return _photoContainer.Get(); }

private:
    Engine::Ref<Engine::Image> _photoContainer;
    Engine::Ref<Engine::Image> _leftUpFrame;
    Engine::Ref<Engine::Image> _leftDownFrame;
    Engine::Ref<Engine::Image> _rightUpFrame;
    Engine::Ref<Engine::Image> _rightDownFrame;
    float _frameOffset = 5.0f;
};

}  // namespace QuenbyKids::Molari::UI::Views
