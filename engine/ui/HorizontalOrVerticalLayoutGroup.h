#pragma once
// Children in a row (horizontal) or a column (vertical, top to bottom), with
// spacing between them. Along the axis each child gets a slot: its own size,
// or with force-expand an equal share of the inner length when that is larger.
// Across the axis the slot is the inner size. With child control on an axis a
// child is resized to its slot; otherwise it keeps its size, aligned in it.

#include "engine/ui/LayoutGroup.h"

namespace Engine {

class FieldVisitor;

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; MarkDirty(); }
    bool ChildControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool on) { controlWidth_ = on; MarkDirty(); }
    bool ChildControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool on) { controlHeight_ = on; MarkDirty(); }
    bool ChildForceExpandWidth() const { return expandWidth_; }
    void SetChildForceExpandWidth(bool on) { expandWidth_ = on; MarkDirty(); }
    bool ChildForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpandHeight(bool on) { expandHeight_ = on; MarkDirty(); }
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
    float spacing_ = 0.0f;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
    bool expandWidth_ = false;
    bool expandHeight_ = false;
};

}  // namespace Engine
