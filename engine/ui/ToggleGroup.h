#pragma once
// Toggles of which at most one is on (exactly one unless switching off is
// allowed). Toggles join with Toggle::SetGroup. When it starts without any
// toggle on and switching off is not allowed, its first toggle is turned on.

#include <vector>

#include "engine/ui/UiBehaviour.h"

namespace Engine {

class FieldVisitor;

class Toggle;

class ToggleGroup : public UiBehaviour {
public:
    ToggleGroup() : UiBehaviour(UiKind::Other) {}

    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    bool AnyTogglesOn() const;
    // The first toggle that is on, or null.
    Toggle* FirstActiveToggle() const;
    // Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& Toggles() const { return toggles_; }
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    // Turns the others off after `on` was turned on.
    void NotifyToggleOn(Toggle& on, bool notify);

    std::vector<Toggle*> toggles_;
    bool allowSwitchOff_ = false;
    bool clearing_ = false;
};

}  // namespace Engine
