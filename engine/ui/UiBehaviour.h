#pragma once
// Base of the UI components, carrying which kind of UI part a component is, so
// the per-frame walks over UI trees tell the parts of an object apart without a cast.

#include "engine/core/Component.h"

namespace Engine {

enum class UiKind { Other, Canvas, CanvasGroup, RectMask, Raycaster, Graphic, LayoutGroup, Scaler };

class UiBehaviour : public Component {
public:
    UiKind Kind() const { return kind_; }
    // The component as a UI part, or null when it is none.
    static UiBehaviour* From(Component* c) {
        return c->GetFamily() == Family::Ui ? static_cast<UiBehaviour*>(c) : nullptr;
    }

protected:
    explicit UiBehaviour(UiKind kind) : Component(Family::Ui), kind_(kind) {}

private:
    UiKind kind_;
};

}  // namespace Engine
