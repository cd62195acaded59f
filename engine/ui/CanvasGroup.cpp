/*
 * Passes changes of a canvas group's settings on to its subtree as a hierarchy change on its
 * object. The two setters here do nothing when the value stays the same, which spares the subtree
 * a needless new look.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiFields.h"

namespace Engine {

void CanvasGroup::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    TellSubtree();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (on == ignoreParentGroups_) return;
    ignoreParentGroups_ = on;
    MarkDrawnChanged();
    TellSubtree();
}

void CanvasGroup::OnEnable() { GetGameObject().NoteHierarchyChange(); }

// Calls the object directly, since TellSubtree's active check could drop the notice while the
// group is going off.
void CanvasGroup::OnDisable() { GetGameObject().NoteHierarchyChange(); }

void CanvasGroup::TellSubtree() {
    // Selectables below an inactive or disabled group look again when they are switched on.
    if (IsActiveAndEnabled()) GetGameObject().NoteHierarchyChange();
}

void CanvasGroup::Describe(FieldVisitor& v) {
    v.Field("alpha", alpha_)
        .Field("interactable", interactable_)
        .Field("blocksRaycasts", blocksRaycasts_)
        .Field("ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace Engine
