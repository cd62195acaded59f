/*
 * Switches a value on or off and keeps it consistent with an optional group. Clicks and code both
 * reach Set, which lets the group correct the value before the mark and listeners see it.
 * Membership follows the enabled state: disabling leaves the group's list but keeps the reference,
 * so enabling can join again.
 */
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFields.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

void Toggle::SetMarkGraphic(Graphic* g) {
    mark_ = g != nullptr ? g->SelfRef<Graphic>() : Ref<Graphic>();
    ShowMark();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = group != nullptr ? group->SelfRef<ToggleGroup>() : Ref<ToggleGroup>();
    // An inactive toggle joins when it is enabled (OnEnabled), like one read from data.
    if (group == nullptr || !IsActiveAndEnabled()) return;
    group->Register(*this);
    if (isOn_) group->NotifyToggleOn(*this, true);
}

void Toggle::Set(bool on, bool notify) {
    const bool before = isOn_;
    isOn_ = on;
    ToggleGroup* group = group_.Get();
    // Group rules apply only while both the group and this toggle are active and enabled.
    if (group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // A group that may not be empty keeps its last toggle on.
        if (isOn_ || (!group->AnyTogglesOn() && !group->AllowSwitchOff() && !group->clearing_)) {
            isOn_ = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    ShowMark();
    // A refused switch-off ends with the old value and raises nothing.
    if (before != isOn_ && notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowMark() {
    if (Graphic* g = mark_.Get()) g->SetRenderAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnabled() {
    if (ToggleGroup* g = group_.Get()) {
        g->Register(*this);
        if (isOn_) g->NotifyToggleOn(*this, true);
    }
    ShowMark();
}

void Toggle::OnDisabled() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::OnDestroy() {
    // The group holds plain pointers, so this one must go before the toggle does; removing it
    // twice is harmless.
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::Describe(FieldVisitor& v) {
    Selectable::Describe(v);
    v.Field("isOn", isOn_).Field("graphic", mark_).Field("group", group_);
}

}  // namespace Engine
