/*
 * Scrolls a content object behind a viewport by dragging or by a normalized position. Measure
 * brings both rectangles into the viewport's local space, and the position and the limits are
 * worked out there from fresh bounds on each call. Drags and the position setters both end in
 * MoveContent, which limits the move, shifts the content in world space and raises the change
 * event.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFields.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

void ScrollRect::Awake() { GetTransform().MakeRect(); }

void ScrollRect::SetContent(GameObject* o) { content_ = o != nullptr ? o->SelfRef() : Ref<GameObject>(); }

// Without a viewport of its own the scroll object's rectangle serves as the view.
GameObject* ScrollRect::Viewport() const {
    GameObject* v = viewport_.Get();
    return v != nullptr ? v : &GetGameObject();
}

void ScrollRect::SetViewport(GameObject* o) { viewport_ = o != nullptr ? o->SelfRef() : Ref<GameObject>(); }

bool ScrollRect::Measure(Bounds& content, Bounds& view) const {
    GameObject* c = content_.Get();
    if (c == nullptr) return false;
    const Transform& vt = Viewport()->GetTransform();
    const Rect vr = vt.LocalRect();
    view = {vr.Min(), vr.Max()};
    // All four corners are converted and boxed, because a content turned relative to the viewport
    // need not have its extremes at two fixed corners.
    Vec3 corners[4];
    c->GetTransform().WorldCorners(corners);
    Vec2 lo = vt.InverseTransformPoint(corners[0]).xy();
    Vec2 hi = lo;
    for (int i = 1; i < 4; ++i) {
        const Vec2 p = vt.InverseTransformPoint(corners[i]).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    content = {lo, hi};
    return true;
}

Vec2 ScrollRect::NormalizedPosition() const {
    Bounds content{}, view{};
    if (!Measure(content, view)) return {};
    Vec2 out{};
    for (int axis = 0; axis < 2; ++axis) {
        const float cMin = axis == 0 ? content.min.x : content.min.y;
        const float cMax = axis == 0 ? content.max.x : content.max.y;
        const float vMin = axis == 0 ? view.min.x : view.min.y;
        const float vMax = axis == 0 ? view.max.x : view.max.y;
        const float hidden = (cMax - cMin) - (vMax - vMin);
        // For content from -50 to 250 and a view from 0 to 100, 200 is hidden and the position is
        // 50 / 200 = 0.25. Content that fits reports 0.
        const float n = hidden > 0.0f ? std::clamp((vMin - cMin) / hidden, 0.0f, 1.0f) : 0.0f;
        (axis == 0 ? out.x : out.y) = n;
    }
    return out;
}

void ScrollRect::SetAxis(int axis, float value) {
    Bounds content{}, view{};
    if (!Measure(content, view)) return;
    const float cMin = axis == 0 ? content.min.x : content.min.y;
    const float cMax = axis == 0 ? content.max.x : content.max.y;
    const float vMin = axis == 0 ? view.min.x : view.min.y;
    const float vMax = axis == 0 ? view.max.x : view.max.y;
    const float hidden = (cMax - cMin) - (vMax - vMin);
    if (hidden <= 0.0f) return;
    // The reverse of NormalizedPosition: 0.25 with 200 hidden puts the content's min 50 below the
    // view's min.
    const float wantedMin = vMin - std::clamp(value, 0.0f, 1.0f) * hidden;
    const float d = wantedMin - cMin;
    // Only this axis is allowed, so the other stays put. The drag switches are not consulted, so
    // code can scroll an axis that dragging cannot.
    MoveContent(axis == 0 ? Vec2{d, 0.0f} : Vec2{0.0f, d}, axis == 0, axis == 1);
}

// Each axis moves on its own, so the change event can come twice, the first time with the old y.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetAxis(0, p.x);
    SetAxis(1, p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetAxis(0, x); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetAxis(1, y); }

void ScrollRect::MoveContent(Vec2 offset, bool horizontalAllowed, bool verticalAllowed) {
    GameObject* c = content_.Get();
    Bounds content{}, view{};
    if (c == nullptr || !Measure(content, view)) return;
    auto limit = [](float d, float cMin, float cMax, float vMin, float vMax, bool allowed) {
        // Content that fits the view does not move on that axis.
        if (!allowed || (cMax - cMin) <= (vMax - vMin)) return 0.0f;
        // The content's min may go down to (vMax - size) and up to vMin.
        const float lo = vMax - cMax;  // most negative move
        // With content from -50 to 250 and a view from 0 to 100 the move is held between -150 and
        // 50, so no gap opens at either end.
        const float hi = vMin - cMin;  // most positive move
        return std::clamp(d, std::min(lo, hi), std::max(lo, hi));
    };
    const Vec2 d{limit(offset.x, content.min.x, content.max.x, view.min.x, view.max.x, horizontalAllowed),
                 limit(offset.y, content.min.y, content.max.y, view.min.y, view.max.y, verticalAllowed)};
    if (d.x == 0.0f && d.y == 0.0f) return;
    const Vec2 before = NormalizedPosition();
    const Transform& vt = Viewport()->GetTransform();
    // The difference of two transformed points drops the viewport's translation and keeps its
    // rotation and scale, as an offset needs.
    const Vec3 worldDelta = vt.TransformPoint({d, 0.0f}) - vt.TransformPoint({0.0f, 0.0f, 0.0f});
    Transform& ct = c->GetTransform();
    ct.SetPosition(ct.Position() + worldDelta);
    const Vec2 after = NormalizedPosition();
    // Compared after the move, so listeners hear only of a changed position.
    if (!(after == before)) onValueChanged_.Invoke(after);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!IsActiveAndEnabled()) return;
    dragging_ = true;
    // From the press, so the content stays under the finger across the drag threshold.
    lastPointer_ = Viewport()->GetTransform().InverseTransformPoint({data.pressPosition, 0.0f}).xy();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !IsActiveAndEnabled()) return;
    const Vec2 now = Viewport()->GetTransform().InverseTransformPoint({data.position, 0.0f}).xy();
    MoveContent(now - lastPointer_, horizontal_, vertical_);
    // Stored even when the move was limited, so after dragging past an end the content follows as
    // soon as the pointer turns back.
    lastPointer_ = now;
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::Describe(FieldVisitor& v) {
    v.Field("content", content_).Field("viewport", viewport_).Field("horizontal", horizontal_).Field("vertical", vertical_);
}

}  // namespace Engine
