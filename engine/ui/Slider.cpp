/*
 * Keeps a number inside a range and maps it both ways between pointer position and anchors. A
 * press or drag goes through FollowPointer, which turns the screen point into a 0..1 share of the
 * track and hands it to SetNormalizedValue. That ends in Set, the one place that raises the change
 * event, after UpdateVisuals has moved the fill and handle. Range setters run the current value
 * through Set again.
 */
#include "engine/ui/Slider.h"
#include "engine/ui/UiFields.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {

float Slider::Clamp(float v) const {
    // The bounds are sorted first because std::clamp needs low before high, and the minimum may be
    // set above the maximum.
    float c = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) c = std::round(c);
    return c;
}

void Slider::Set(float v, bool notify) {
    // NaN compares unequal to everything, so it would pass the test below as a change each time.
    if (std::isnan(v)) return;
    const float next = Clamp(v);
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::SetMinValue(float v) {
    min_ = v;
    // Set returns early when the value still fits, yet its share of the range may differ, hence
    // the second UpdateVisuals. With value 5, moving the maximum from 10 to 20 takes the share
    // from 0.5 to 0.25.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(GameObject* o) {
    fill_ = o != nullptr ? o->SelfRef() : Ref<GameObject>();
    UpdateVisuals();
}

void Slider::SetHandleRect(GameObject* o) {
    handle_ = o != nullptr ? o->SelfRef() : Ref<GameObject>();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    if (GameObject* f = fill_.Get()) {
        Vec2 lo{0.0f, 0.0f};
        Vec2 hi{1.0f, 1.0f};
        // Picks the one fill edge that moves; the other three stay on the parent's border. At 0.3,
        // LeftToRight spans x 0 to 0.3 and RightToLeft spans 0.7 to 1.
        float& a = vertical ? (reversed ? lo.y : hi.y) : (reversed ? lo.x : hi.x);
        a = reversed ? 1.0f - n : n;
        f->GetTransform().SetAnchors(lo, hi);
    }
    if (GameObject* h = handle_.Get()) {
        Transform& t = h->GetTransform();
        Vec2 lo = t.AnchorMin();
        Vec2 hi = t.AnchorMax();
        const float at = reversed ? 1.0f - n : n;
        if (vertical) {
            // Both anchors meet at the value along the slide axis and stretch across the other
            // axis.
            lo = {0.0f, at};
            hi = {1.0f, at};
        } else {
            lo = {at, 0.0f};
            hi = {at, 1.0f};
        }
        t.SetAnchors(lo, hi);
    }
}

void Slider::FollowPointer(Vec2 screen) {
    // The track is the handle's (or fill's) parent rectangle, else the slider's own.
    const GameObject* trackObject = &GetGameObject();
    if (GameObject* h = handle_.Get(); h != nullptr && h->Parent() != nullptr) trackObject = h->Parent();
    else if (GameObject* f = fill_.Get(); f != nullptr && f->Parent() != nullptr) trackObject = f->Parent();
    const Transform& track = trackObject->GetTransform();
    const Rect r = track.LocalRect();
    const Vec2 local = track.InverseTransformPoint({screen, 0.0f}).xy();
    const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    const float length = vertical ? r.height : r.width;
    // A track without length has no position to read, and the division below needs a positive one.
    if (length <= 0.0f) return;
    // Subtracting the rectangle's origin makes the share independent of the pivot: with x -100 and
    // width 200, local x 50 gives 0.75, or 0.25 when reversed.
    float n = vertical ? (local.y - r.y) / length : (local.x - r.x) / length;
    if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPressed(const PointerEventData& data) { FollowPointer(data.position); }

void Slider::OnDrag(const PointerEventData& data) {
    // The widget may have been disabled since the press that began this drag.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    FollowPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnEnabled() {
    // Data may hold a value outside the range.
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::Describe(FieldVisitor& v) {
    Selectable::Describe(v);
    v.Field("minValue", min_)
        .Field("maxValue", max_)
        .Field("wholeNumbers", wholeNumbers_)
        .Field("value", value_)
        .Field("direction", direction_)
        .Field("fillRect", fill_)
        .Field("handleRect", handle_);
}

}  // namespace Engine
