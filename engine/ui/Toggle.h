#pragma once
// An on/off switch. OnValueChanged is raised only when the value really
// changes, for a click and for a value set by code alike; SetIsOnWithoutNotify
// changes it silently. In a toggle group, turning one on turns the others off,
// and a group that does not allow switching off keeps one on. The mark graphic
// is shown (renderer alpha 1) while on and hidden (0) while off.

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class FieldVisitor;

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // ---- Value
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    EventSink<bool>& OnValueChanged() { return onValueChanged_; }

    // ---- Parts
    // The mark shown while on (a check, a flag); optional.
    Graphic* MarkGraphic() const { return mark_.Get(); }
    void SetMarkGraphic(Graphic* g);
    ToggleGroup* Group() const { return group_.Get(); }
    // Joins the group (null: none); an on toggle joining turns the group's others off. An inactive
    // toggle takes part from when it is enabled.
    void SetGroup(ToggleGroup* group);
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowMark();

    bool isOn_ = false;
    Ref<Graphic> mark_;
    Ref<ToggleGroup> group_;
    Event<bool> onValueChanged_;
};

}  // namespace Engine
