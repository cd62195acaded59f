/*
 * Looks up the object's Selectable once, in Awake, so one added later goes unnoticed;
 * OnPointerClick consults it before passing the click on.
 */
#include "framework/services/PointerClickBase.h"

#include "engine/core/GameObject.h"

namespace Brenk {

void PointerClickBase::Awake() {
    if (Engine::Selectable* s = GetGameObject().GetComponent<Engine::Selectable>()) selectable_ = s->SelfRef<Engine::Selectable>();
}

void PointerClickBase::OnPointerClick(const Engine::PointerEventData& data) {
    if (Engine::Selectable* s = selectable_.Get(); s != nullptr && !s->IsInteractable()) return;
    Click(data);
}

}  // namespace Brenk
