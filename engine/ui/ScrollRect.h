#pragma once
// A scroll view: content larger than its viewport, moved by dragging (on the
// allowed axes) or by setting the normalized position (0..1 per axis: 0 is the
// left or bottom end, 1 the right or top end). The content stays inside its
// bounds: it never leaves blank space in the viewport. OnValueChanged is raised
// with the normalized position whenever the content moves. Put a RectMask on the
// viewport to clip the content.

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class FieldVisitor;

class ScrollRect : public UiBehaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    ScrollRect() : UiBehaviour(UiKind::Other) {}

    // ---- Parts
    GameObject* Content() const { return content_.Get(); }
    void SetContent(GameObject* o);
    // The visible window; the scroll view's own object unless set.
    GameObject* Viewport() const;
    void SetViewport(GameObject* o);
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }

    // ---- Position (values are clamped to 0..1; an axis whose content fits reads 0)
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    EventSink<Vec2>& OnValueChanged() { return onValueChanged_; }
    bool IsDragging() const { return dragging_; }
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void Awake() override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    // The content's rectangle and the viewport's, in viewport space.
    bool Measure(Bounds& content, Bounds& view) const;
    void SetAxis(int axis, float value);
    // Moves the content by `offset` in viewport space, kept in bounds on the allowed axes.
    void MoveContent(Vec2 offset, bool horizontalAllowed, bool verticalAllowed);

    Ref<GameObject> content_;
    Ref<GameObject> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool dragging_ = false;
    Vec2 lastPointer_{};
    Event<Vec2> onValueChanged_;
};

}  // namespace Engine
