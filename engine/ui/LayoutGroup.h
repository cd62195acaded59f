#pragma once
// Base of the layout groups: places the active children of its object inside
// its rectangle less the padding. A child placed by a group is anchored to the
// group's top-left corner; its pivot is respected. The root canvas applies the
// groups of its tree in its LateUpdate (parents first) when their inputs
// changed; SetLayout applies one now.

#include "engine/ui/UiBehaviour.h"
#include "engine/base/Math.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class FieldVisitor;

class GameObject;

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public UiBehaviour {
public:
    static constexpr UiKind kKind = UiKind::LayoutGroup;
    LayoutGroup() : UiBehaviour(UiKind::LayoutGroup) {}

    RectOffset Padding() const { return padding_; }
    void SetPadding(RectOffset p) { padding_ = p; MarkDirty(); }
    // Where the block of children sits when it is smaller than the inner rectangle.
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { childAlignment_ = a; MarkDirty(); }
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

    // Places the children now.
    virtual void SetLayout() = 0;

protected:
    void Awake() override;
    // Lays out again on switching on: the children may have changed meanwhile.
    void OnEnable() override;
    // A layout property changed: the root canvas applies this group again in its next pass.
    void MarkDirty();

    // The rectangle less padding, as offsets from the group's top-left corner (y down).
    struct Inner {
        float x, y, width, height;
    };
    Inner InnerRect() const;
    // Puts a child's rectangle at (left, top) from the group's top-left corner (y down), sized `size`.
    static void Place(GameObject& child, float left, float top, Vec2 size);
    static bool Takes(const GameObject& child);

private:
    RectOffset padding_{};
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace Engine
