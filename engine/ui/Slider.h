#pragma once
// A value between a minimum and a maximum, dragged along the slider's
// rectangle. OnValueChanged is raised only when the value really changes (by
// the pointer or by code); SetValueWithoutNotify changes it silently. The fill
// rectangle's anchors and the handle's anchors follow the value.

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class FieldVisitor;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // ---- Value
    float Value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float n);
    EventSink<float>& OnValueChanged() { return onValueChanged_; }

    // ---- Range (changing it clamps the value, notifying a change)
    float MinValue() const { return min_; }
    void SetMinValue(float v);
    float MaxValue() const { return max_; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection d);

    // ---- Parts (each optional)
    GameObject* FillRect() const { return fill_.Get(); }
    void SetFillRect(GameObject* o);
    GameObject* HandleRect() const { return handle_.Get(); }
    void SetHandleRect(GameObject* o);
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

    void OnDrag(const PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

protected:
    void OnPressed(const PointerEventData& data) override;
    void OnEnabled() override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void FollowPointer(Vec2 screen);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<GameObject> fill_;
    Ref<GameObject> handle_;
    Event<float> onValueChanged_;
};

}  // namespace Engine
