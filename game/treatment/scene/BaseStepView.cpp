/*
 * Shows or hides a step's object; every show runs StepStart again, while hiding does not call
 * StepEnd.
 */
#include "game/treatment/scene/BaseStepView.h"

#include "engine/core/GameObject.h"

namespace QuenbyKids::Molari::UI::Views {

void BaseStepView::Toggle(bool show) {
    if (IsDestroyed() || GetGameObject().IsDestroying()) return;
    GetGameObject().SetActive(show);
    if (show) StepStart();
}

}  // namespace QuenbyKids::Molari::UI::Views
