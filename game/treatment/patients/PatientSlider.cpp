/*
 * Moves a horizontal scroll rect found on the same object, driven by two button signals that are
 * connected when the view is created and disconnected when it is destroyed. Both buttons end in
 * Scroll with opposite signs, and a missing button or scroll rect just turns its part into a
 * no-op.
 */
#include "game/treatment/patients/PatientSlider.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/ScrollButton.h"

namespace QuenbyKids::Molari::UI {

void PatientSlider::Describe(Engine::FieldVisitor& v) {
    v.Field("_leftScrollButton", _leftScrollButton).Field("_rightScrollButton", _rightScrollButton);
}

void PatientSlider::OnViewCreated() {
    if (auto* scroll = GetGameObject().GetComponent<Engine::ScrollRect>()) _scroll = scroll->SelfRef<Engine::ScrollRect>();
    if (ScrollButton* left = _leftScrollButton.Get()) left->OnButtonPressed.AddListener(this, &PatientSlider::OnLeftButtonPressed);
    if (ScrollButton* right = _rightScrollButton.Get()) right->OnButtonPressed.AddListener(this, &PatientSlider::OnRightButtonPressed);
}

void PatientSlider::OnViewDestroy() {
    if (ScrollButton* left = _leftScrollButton.Get()) left->OnButtonPressed.RemoveListener(this, &PatientSlider::OnLeftButtonPressed);
    if (ScrollButton* right = _rightScrollButton.Get()) right->OnButtonPressed.RemoveListener(this, &PatientSlider::OnRightButtonPressed);
}

void PatientSlider::SetStartPosition() {
    if (Engine::ScrollRect* scroll = _scroll.Get()) scroll->SetHorizontalNormalizedPosition(0.0f);
}

void PatientSlider::Scroll(int direction) {
    Engine::ScrollRect* scroll = _scroll.Get();
    if (scroll == nullptr) return;
    // Reads the position back each time instead of keeping a copy, so moves made by other means
    // are kept: from 0.50, one left step gives 0.49.
    scroll->SetHorizontalNormalizedPosition(scroll->HorizontalNormalizedPosition() + static_cast<float>(direction) * STEP);
}

}  // namespace QuenbyKids::Molari::UI
