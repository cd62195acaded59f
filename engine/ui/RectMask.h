#pragma once
// Clips the graphics below its object to its rectangle, for drawing and for
// pointer raycasts (scroll view viewports). Its own graphic, if any, is not clipped.

#include "engine/ui/UiBehaviour.h"

namespace Engine {

class FieldVisitor;

class RectMask : public UiBehaviour {
public:
    static constexpr UiKind kKind = UiKind::RectMask;
    RectMask() : UiBehaviour(UiKind::RectMask) {}

    // Whether the mask object's own graphic is drawn (the clip applies either way).
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { SetDrawn(showMaskGraphic_, on); }
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

private:
    bool showMaskGraphic_ = true;
};

}  // namespace Engine
