#pragma once
// Tells when a drag of the scroll area on its object ends.

#include "engine/core/Component.h"
#include "engine/base/Owned.h"
#include "engine/inject/Signal.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class FieldVisitor;
}

namespace QuenbyKids::Molari::UI {

class ScrollRectHandler final : public Engine::Component, public Engine::IEndDragHandler {
public:
    Engine::Owned<ScrollRectHandler, Engine::Inject::Signal<>> EndDragSignal;

    void Describe(Engine::FieldVisitor&) {}
    void OnEndDrag(const Engine::PointerEventData&) override { EndDragSignal.Dispatch(); }
};

}  // namespace QuenbyKids::Molari::UI
