#pragma once
// Base of the UI components, carrying which kind of UI part a component is, so
// the per-frame walks over UI trees need one cast per component instead of one
// per kind they look for.

#include "engine/core/Component.h"

namespace Engine {

enum class UiKind { Other, Canvas, CanvasGroup, RectMask, Raycaster, Graphic, LayoutGroup };

class UiBehaviour : public Component {
public:
    UiKind Kind() const { return kind_; }

protected:
    explicit UiBehaviour(UiKind kind) : kind_(kind) {}

private:
    UiKind kind_;
};

}  // namespace Engine
