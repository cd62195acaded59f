/*
 * Moves a puzzle part's picture with the drag while the part's own object stays put, and reports
 * the drop to listeners. Init has to run before the part counts as active, and SetInactive ends
 * that. Whoever hears the drop decides whether the picture goes back, since nothing here calls
 * ResetPosition.
 */
#include "game/treatment/toys/PuzzleElementView.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"

namespace QuenbyKids::Molari::UI::Views {

void PuzzleElementView::Describe(Engine::FieldVisitor& v) { v.Field("_image", image_).Field("_unlockId", unlockId_); }

Engine::Transform& PuzzleElementView::RectTransform() { return GetGameObject().GetTransform(); }

void PuzzleElementView::Init(std::int32_t index) {
    index_ = index;
    isActive_ = true;
}

void PuzzleElementView::SetInactive() {
    if (Engine::Image* image = Image()) image->SetRaycastTarget(false);
    isActive_ = false;
}

void PuzzleElementView::ResetPosition() {
    // Zeroes only the picture's offset, which undoes what OnDrag did to it.
    if (Engine::Image* image = Image()) image->GetGameObject().GetTransform().SetAnchoredPosition({0.0f, 0.0f});
}

void PuzzleElementView::Destroy() {
    onEndDrag_.RemoveAllListeners();
    GetWorld().Destroy(GetGameObject());
}

Engine::Vec2 PuzzleElementView::FirstTouch(const Engine::PointerEventData& data) const {
    const Engine::Input& input = GetWorld().GetInput();
    // Without a touch, the pointer event's own position is used.
    return input.TouchCount() > 0 ? input.GetTouch(0).position : data.position;
}

void PuzzleElementView::OnBeginDrag(const Engine::PointerEventData&) {
    if (Engine::Image* image = Image()) image->SetRaycastTarget(false);
}

void PuzzleElementView::OnDrag(const Engine::PointerEventData& data) {
    if (Engine::Image* image = Image()) {
        const Engine::Vec2 at = FirstTouch(data);
        image->GetGameObject().GetTransform().SetPosition({at.x, at.y, 0.0f});
    }
}

void PuzzleElementView::OnEndDrag(const Engine::PointerEventData& data) {
    // Must come before the signal: a listener that calls SetInactive turns the raycast target off
    // again, and that has to be the last word.
    if (Engine::Image* image = Image()) image->SetRaycastTarget(true);
    onEndDrag_.Dispatch(this, &data);
}

}  // namespace QuenbyKids::Molari::UI::Views
