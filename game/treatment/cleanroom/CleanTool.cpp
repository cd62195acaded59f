/*
 * Moves a tool with the finger and reports which place lies under its snap point. Awake stores the
 * home position and installs the fixed skin, which the hit test later depends on. During a drag,
 * CheckOnDragging compares the place found with the last one stored in the base class and sends
 * enter or exit only when that changes. Selection signals wrap the drag at both ends.
 */
#include "game/treatment/cleanroom/CleanTool.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Image.h"
#include "game/treatment/scene/places/IInteractionRecieverPlace.h"
#include "game/treatment/tools/ToolAppearanceView.h"

namespace QuenbyKids::Molari::UI::Views {
namespace {
constexpr Engine::Vec2 kHitBox{1.0f, 1.0f};
}

void CleanTool::Describe(Engine::FieldVisitor& v) {
    v.Field("_thisAppearance", thisAppearance_).Field("_progressImage", progressImage_);
}

void CleanTool::OnViewAwake() {
    // Read before any drag moves the tool; ResetPosition returns here.
    originalPosition_ = RectTransform().AnchoredPosition();
    isSelected_ = false;
    SetIsActive(true);
    ToolAppearanceView* skin = thisAppearance_.Get();
    SetAppearanceView(skin);
    if (Engine::Image* image = progressImage_.Get(); image != nullptr && skin != nullptr)
        image->GetGameObject().SetParent(&skin->GetGameObject(), false);
}

Engine::Vec2 CleanTool::GetInputPosition() const {
    const Engine::Input& input = GetWorld().GetInput();
    // With no touch the result is the bare offset, not the tool's current position. A touch at
    // (300, 200) gives (250, 250).
    if (input.TouchCount() == 0) return IMAGE_OFFSET;
    const Engine::Vec2 at = input.GetTouch(0).position;
    return {at.x + IMAGE_OFFSET.x, at.y + IMAGE_OFFSET.y};
}

void CleanTool::OnBeginDrag() {
    ToolView::OnBeginDrag();
    // Set before the signal, so listeners already see IsSelected() as true; OnEndDrag clears it in
    // the same order.
    isSelected_ = true;
    OnSelected().Dispatch(this);
}

void CleanTool::OnEndDrag() {
    ToolView::OnEndDrag();
    isSelected_ = false;
    OnDeselected().Dispatch(this);
}

void CleanTool::ResetPosition() {
    ToolView::ResetPosition();
    RectTransform().SetAnchoredPosition(originalPosition_);
}

void CleanTool::CheckOnDragging() {
    auto* skin = AppearanceView();
    // Without a snap point nothing is tested, and the last place is kept without an exit.
    if (skin == nullptr || skin->SnapPoint() == nullptr) return;
    const Engine::Vec3 point = skin->SnapPoint()->Position();
    Engine::Physics2D::For(GetWorld()).OverlapBoxAll({point.x, point.y}, kHitBox, 0.0f, hits_);
    for (Engine::Collider2D* hit : hits_) {
        auto* place = hit->GetGameObject().GetComponent<IInteractionRecieverPlace>();
        if (place == nullptr) continue;
        // Still on the same place: returning here keeps enter from repeating on every check. The
        // first hit that carries a place decides, even if others overlap.
        if (place == LastPlace()) return;
        // Straight onto another place: the one left gets no exit.
        place->DispatchToolEnter(place->Container());
        SetLastPlace(place);
        return;
    }
    if (IInteractionRecieverPlace* last = LastPlace()) {
        // Cleared before the exit is sent, so a listener that asks for the last place gets null.
        SetLastPlace(nullptr);
        last->DispatchToolExit(last->Container());
    }
}

void CleanTool::ToggleProgressBar(bool show) {
    if (Engine::Image* image = progressImage_.Get()) image->GetGameObject().SetActive(show);
}

void CleanTool::SetProgress(float amount) {
    if (Engine::Image* image = progressImage_.Get()) image->SetFillAmount(amount);
}

}  // namespace QuenbyKids::Molari::UI::Views
