#pragma once
// Base of clickable framework widgets: a click reaches Click only while the
// selectable widget on the same object is interactable (always, without one),
// so a disabled button swallows the click.

#include "engine/base/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBehaviour.h"

namespace Brenk {

class PointerClickBase : public Engine::UiBehaviour, public Engine::IPointerClickHandler {
public:
    PointerClickBase() : Engine::UiBehaviour(Engine::UiKind::Other) {}
    void OnPointerClick(const Engine::PointerEventData& data) final;

protected:
    virtual void Click(const Engine::PointerEventData& data) = 0;
    // The selectable found on creation, or null.
    Engine::Selectable* Selectable() const { return selectable_.Get(); }

private:
    void Awake() final;
    Engine::Ref<Engine::Selectable> selectable_;
};

}  // namespace Brenk
