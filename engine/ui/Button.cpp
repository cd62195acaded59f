/*
 * Routes pointer clicks and direct calls through Press, so both meet the same checks.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace Engine
