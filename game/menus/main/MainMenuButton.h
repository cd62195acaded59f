#pragma once
// The colours of a main-menu button, taken from its own button's colour block
// and put on an image of its choice: normal, highlighted while hovered, pressed
// while held; a release shows highlighted only while the pointer is still over it.
//
// Scene fields: "_image" (Image).

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class Button;
class FieldVisitor;
class Image;
}  // namespace Engine

namespace QuenbyKids::Molari::UI::Views {

class MainMenuButton final : public Engine::Component,
                             public Engine::IPointerEnterHandler,
                             public Engine::IPointerExitHandler,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler,
                             public Engine::IPointerClickHandler {
public:
    void OnPointerEnter(const Engine::PointerEventData& data) override;
    void OnPointerExit(const Engine::PointerEventData& data) override;
    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void OnPointerClick(const Engine::PointerEventData&) override {}

    bool IsHover() const { return _isHover; }
    void Describe(Engine::FieldVisitor& v);

private:
    void Awake() override;

    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::Button> _button;
    bool _isHover = false;
};

}  // namespace QuenbyKids::Molari::UI::Views
