/*
 * Runs one drag of a garbage piece from pick-up to drop. The bucket shows its tip while the piece
 * is held, and the drop point is tested against colliders to choose between vanishing and going
 * home. Listeners hear the start and end of each drag, and a separate signal when the piece goes
 * in.
 */
#include "game/treatment/cleanroom/GarbageView.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/treatment/cleanroom/BucketView.h"

namespace QuenbyKids::Molari::UI::Views {
namespace {
constexpr Engine::Vec2 kHitBox{1.0f, 1.0f};
}

void GarbageView::OnViewAwake() { originalPosition_ = GetTransform().AnchoredPosition(); }

bool GarbageView::IsActive() const { return GetGameObject().ActiveSelf(); }

void GarbageView::SetTrigger(const char* name) {
    if (auto* animator = GetGameObject().GetComponent<Engine::Animator>()) animator->SetTrigger(name);
}

void GarbageView::BeginDrag() {
    // A scene without a bucket still lets the piece be dragged.
    if (BucketView* bucket = BucketView::Instance()) bucket->ShowTip();
    SetTrigger(ANIMATOR_FORCE_IDLE_TRIGGER);
    onGarbageBeginDrag_.Dispatch(this);
    isDragged_ = true;
}

void GarbageView::Drag() {
    // Moves that arrive outside a drag are ignored; without a touch the piece stays where it was.
    if (!isDragged_) return;
    const Engine::Input& input = GetWorld().GetInput();
    if (input.TouchCount() == 0) return;
    const Engine::Vec2 at = input.GetTouch(0).position;
    GetTransform().SetPosition({at.x, at.y, 0.0f});
}

void GarbageView::EndDrag() {
    if (BucketView* bucket = BucketView::Instance()) bucket->HideTip();
    // Sent before the drop is resolved: listeners still see IsDragged() as true and the piece
    // active at its drop point.
    onGarbageEndDrag_.Dispatch(this);
    const Engine::Vec3 at = GetTransform().Position();
    Engine::Physics2D::For(GetWorld()).OverlapBoxAll({at.x, at.y}, kHitBox, 0.0f, hits_);
    isDragged_ = false;
    for (Engine::Collider2D* hit : hits_) {
        // One bucket among the hits is enough. The early return skips the jump home, so the piece
        // stays hidden where it was dropped.
        if (hit->GetGameObject().GetComponent<BucketView>() != nullptr) {
            Deactivate();
            return;
        }
    }
    GetTransform().SetAnchoredPosition(originalPosition_);
}

void GarbageView::ShowTipAnimation() { SetTrigger(ANIMATOR_TIP_TRIGGER); }

void GarbageView::Deactivate() {
    // Hidden first, so a listener counting active pieces no longer includes this one.
    GetGameObject().SetActive(false);
    onDeactivate_.Dispatch(this);
}

}  // namespace QuenbyKids::Molari::UI::Views
