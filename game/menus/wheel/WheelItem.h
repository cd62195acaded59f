#pragma once
// One sector of the prize wheel: the item it offers and its picture.
//
// Template fields: "_image" (Image).

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "game/state/ICustomizationItemModel.h"

namespace Engine {
class FieldVisitor;
class Image;
}  // namespace Engine

namespace QuenbyKids::Molari::UI {

class WheelItem final : public Engine::Component {
public:
    void Describe(Engine::FieldVisitor& v);
    void Init(Core::Models::CustomizationItemPtr item);
    const Core::Models::CustomizationItemPtr& Item() const { return _item; }

private:
    Engine::Ref<Engine::Image> _image;
    Core::Models::CustomizationItemPtr _item;
};

}  // namespace QuenbyKids::Molari::UI
