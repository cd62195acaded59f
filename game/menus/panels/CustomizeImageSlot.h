#pragma once
// A customisation slot showing a picture; a click calls the slot's action.
//
// Fields: "_image" (Image), and those of BaseCustomizeSlot.

#include <functional>
#include <memory>

#include "engine/base/Ref.h"
#include "game/menus/panels/BaseCustomizeSlot.h"

namespace Engine {
class Image;
struct Sprite;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

class CustomizeImageSlot final : public BaseCustomizeSlot {
public:
    void Describe(Engine::FieldVisitor& v);
    void Init(std::shared_ptr<const Engine::Sprite> sprite, std::function<void()> callback);
    Engine::Image* Image() const { return _image.Get(); }

private:
    Engine::Ref<Engine::Image> _image;
};

}  // namespace QuenbyKids::Molari::UI
