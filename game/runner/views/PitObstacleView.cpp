/*
 * Closes a pit with a plate that starts out hidden at its final place. ClosePit() moves it to the
 * start point and tweens it back home, and PlateLanded() then reports the landing and switches the
 * collider off.
 */
#include "game/runner/views/PitObstacleView.h"

#include <utility>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace QuenbyKids::Runner::Views {

void PitObstacleView::Describe(Engine::FieldVisitor& v) {
    v.Field("_type", type_).Field("_plate", plate_).Field("_soundKey", soundKey_);
}

void PitObstacleView::OnViewAwake() {
    if (auto* plate = plate_.Get()) plate->SetActive(false);
}

IPitObstacleView& PitObstacleView::ClosePit(Engine::Vec2 startPoint) {
    Engine::GameObject* plate = plate_.Get();
    if (plate == nullptr) {
        // With no plate the landing is reported inside this call, so the action has to be set
        // beforehand.
        PlateLanded();
        return *this;
    }
    plate->SetActive(true);
    auto& t = plate->GetTransform();
    // Home and scale are read before the plate is moved and shrunk, as they are the tweens'
    // targets.
    const Engine::Vec3 home = t.Position();
    const Engine::Vec3 scale = t.LocalScale();
    t.SetPosition({startPoint.x, startPoint.y, home.z});
    t.SetLocalScale({PLATE_START_SCALE, PLATE_START_SCALE, PLATE_START_SCALE});
    auto& tweens = Engine::TweenSystem::For(GetWorld());
    tweens.Scale(*plate, scale, PLATE_FLIGHT);
    Engine::Ref<PitObstacleView> self = SelfRef<PitObstacleView>();
    tweens.Move(*plate, home, PLATE_FLIGHT).OnComplete([self] {
        if (auto* pit = self.Get()) pit->PlateLanded();
    });
    return *this;
}

void PitObstacleView::PlateLanded() {
    // The member is emptied before the call, so the action runs once and may itself set a new one.
    if (auto action = std::exchange(endMoveAction_, nullptr)) action();
    if (auto* collider = GetGameObject().GetComponent<Engine::Collider2D>()) collider->SetEnabled(false);
}

}  // namespace QuenbyKids::Runner::Views
