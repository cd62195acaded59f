/*
 * Turns pointer, selection and enable events into a single visual state and tints the target
 * graphic with that state's colour. The callbacks set flags, CurrentState ranks them, and
 * ApplyTransition puts the resulting colour on the graphic. Interactability combines the widget's
 * own switch with the canvas groups above it, an answer cached against the hierarchy version.
 * LateUpdate polls that answer, since a group can change without calling in here. Subclass hooks
 * run last, once flags and tint are up to date.
 */
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFields.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"

namespace Engine {

Color ColorBlock::For(SelectionState state) const {
    Color c = normal;
    switch (state) {
        case SelectionState::Normal: c = normal; break;
        case SelectionState::Highlighted: c = highlighted; break;
        case SelectionState::Pressed: c = pressed; break;
        case SelectionState::Selected: c = selected; break;
        case SelectionState::Disabled: c = disabled; break;
    }
    // The multiplier scales alpha too, and nothing is clamped here: the default disabled alpha 0.5
    // with multiplier 2 gives 1.0.
    return {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier};
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // A press is dropped here so that switching interaction back on does not show the widget as
    // still pressed.
    if (!IsInteractable()) pressed_ = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    const std::uint32_t version = GetGameObject().HierarchyVersion();
    // The group answer is stored only while active and enabled; otherwise the parents are walked
    // on each call.
    const bool keep = IsActiveAndEnabled();
    if (keep && groupsKnown_ && groupsVersion_ == version) return groupsAllow_;
    const bool allow = GroupsAllow();
    if (keep) {
        groupsKnown_ = true;
        groupsAllow_ = allow;
        groupsVersion_ = version;
    }
    return allow;
}

// The walk starts at the widget's own object, so a group there counts too. A group's own refusal
// is tested before its ignore flag, which hides only the groups further up.
bool Selectable::GroupsAllow() const {
    for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->Parent()) {
        if (const CanvasGroup* g = UiTree::EnabledComponent<CanvasGroup>(*o)) {
            if (!g->Interactable()) return false;
            if (g->IgnoreParentGroups()) break;
        }
    }
    return true;
}

void Selectable::SetTransition(SelectableTransition t) {
    transition_ = t;
    if (t == SelectableTransition::None) {
        // ApplyTransition does nothing for None, so the last tint has to be removed here.
        if (Graphic* g = targetGraphic_.Get()) g->SetStateTint(Color::White());
    }
    ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    ApplyTransition();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic would otherwise keep the tint of the last state.
    if (Graphic* old = targetGraphic_.Get()) old->SetStateTint(Color::White());
    targetGraphic_ = g != nullptr ? g->SelfRef<Graphic>() : Ref<Graphic>();
    ApplyTransition();
}

// The order is the priority: a widget both pressed and hovered reads Pressed, and one both
// selected and hovered reads Selected.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyTransition() {
    if (transition_ != SelectableTransition::ColorTint) return;
    if (Graphic* g = targetGraphic_.Get()) g->SetStateTint(colors_.For(CurrentState()));
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    ApplyTransition();
}

void Selectable::OnPointerDown(const PointerEventData& data) {
    if (!IsInteractable()) return;
    // Set before the selection changes, so a tint applied during that call already shows Pressed.
    pressed_ = true;
    if (data.eventSystem != nullptr) data.eventSystem->SetSelectedGameObject(&GetGameObject());
    ApplyTransition();
    OnPressed(data);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTransition();
}

void Selectable::OnSelect() {
    selected_ = true;
    ApplyTransition();
    OnSelected();
}

void Selectable::OnDeselect() {
    selected_ = false;
    ApplyTransition();
    OnDeselected();
}

void Selectable::Awake() {
    GetTransform().MakeRect();
    if (!targetGraphic_) {
        if (Graphic* g = GetGameObject().GetComponent<Graphic>()) targetGraphic_ = g->SelfRef<Graphic>();
    }
}

void Selectable::OnEnable() {
    // Groups above may have changed while it was off, unseen.
    groupsKnown_ = false;
    // Gives LateUpdate its baseline, so it reacts only to later changes.
    lastInteractable_ = IsInteractable();
    ApplyTransition();
    OnEnabled();
}

void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    if (Graphic* g = targetGraphic_.Get()) g->SetStateTint(Color::White());
    OnDisabled();
}

void Selectable::LateUpdate() {
    const bool now = IsInteractable();
    if (now == lastInteractable_) return;
    lastInteractable_ = now;
    if (!now) pressed_ = false;
    ApplyTransition();
}

void Selectable::Describe(FieldVisitor& v) {
    v.Field("interactable", interactable_)
        .Field("transition", transition_)
        .Field("colors", colors_)
        .Field("targetGraphic", targetGraphic_);
}

}  // namespace Engine
