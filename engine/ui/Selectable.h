#pragma once
// Base of the widgets a player operates (Button, Toggle, Slider, InputField):
// whether it is interactable, and a colour transition of its target graphic
// through the states normal, highlighted (hovered), pressed, selected and
// disabled. A canvas group above it that is not interactable disables it too.
// A press on an interactable selectable makes it the event system's selection.

#include <cstdint>

#include "engine/ui/UiBehaviour.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

class FieldVisitor;

class Graphic;

enum class SelectableTransition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normal{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color selected{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    // Kept for content; tints apply at once in this engine.
    float fadeDuration = 0.1f;

    Color For(SelectionState state) const;
};

class Selectable : public UiBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    Selectable() : UiBehaviour(UiKind::Other) {}

    // ---- Interaction
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, active and enabled, and not switched off by an enclosing canvas group.
    bool IsInteractable() const;

    // ---- Look
    SelectableTransition Transition() const { return transition_; }
    void SetTransition(SelectableTransition t);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    // The graphic tinted by the transition; the first graphic on the object unless set.
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g);

    // ---- State
    SelectionState CurrentState() const;
    bool IsPressed() const { return pressed_ && IsInteractable(); }
    bool IsHovered() const { return hovered_; }
    // Fields read from templates and scenes.
    void Describe(FieldVisitor& v);

    // ---- Pointer and selection events (the event system calls these)
    void OnPointerEnter(const PointerEventData& data) final;
    void OnPointerExit(const PointerEventData& data) final;
    void OnPointerDown(const PointerEventData& data) final;
    void OnPointerUp(const PointerEventData& data) final;
    void OnSelect() final;
    void OnDeselect() final;

protected:
    // Hooks for subclasses, after the state has been updated.
    virtual void OnPressed(const PointerEventData& /*data*/) {}
    virtual void OnSelected() {}
    virtual void OnDeselected() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    // Re-tints when an enclosing canvas group changed interactability.
    void LateUpdate() final;

    void ApplyTransition();

private:
    bool GroupsAllow() const;

    bool interactable_ = true;
    SelectableTransition transition_ = SelectableTransition::ColorTint;
    ColorBlock colors_{};
    Ref<Graphic> targetGraphic_;
    bool pressed_ = false;
    bool hovered_ = false;
    bool selected_ = false;
    bool lastInteractable_ = true;
    // Whether the canvas groups above allow operating it, kept while active and enabled (every change
    // of a group above then says so through the object's hierarchy version).
    mutable bool groupsKnown_ = false;
    mutable bool groupsAllow_ = true;
    mutable std::uint32_t groupsVersion_ = 0;
};

}  // namespace Engine
