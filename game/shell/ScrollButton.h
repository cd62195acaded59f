#pragma once
// A press-and-hold button: from pointer down until pointer up or exit it is
// pressed, and every frame while pressed it dispatches OnButtonPressed. Sliders
// and shelves scroll with it.

#include "engine/core/Component.h"
#include "engine/base/Owned.h"
#include "engine/inject/Signal.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI {

class ScrollButton final : public Engine::Component,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler,
                           public Engine::IPointerExitHandler {
public:
    Engine::Owned<ScrollButton, Engine::Inject::Signal<>> OnButtonPressed;

    bool IsPressed = false;

    void Describe(Engine::FieldVisitor&) {}

    void OnPointerDown(const Engine::PointerEventData&) override { IsPressed = true; }
    void OnPointerUp(const Engine::PointerEventData&) override { IsPressed = false; }
    void OnPointerExit(const Engine::PointerEventData&) override { IsPressed = false; }

private:
    void Update() override {
        if (IsPressed) OnButtonPressed.Dispatch();
    }
};

}  // namespace QuenbyKids::Molari::UI
