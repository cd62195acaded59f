#include "engine/ui/CanvasGroup.h"

#include "engine/ui/UiFields.h"

namespace Engine {

void CanvasGroup::Describe(FieldVisitor& v) {
    v.Field("alpha", alpha_)
        .Field("interactable", interactable_)
        .Field("blocksRaycasts", blocksRaycasts_)
        .Field("ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace Engine
