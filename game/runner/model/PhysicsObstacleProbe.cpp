/*
 * Casts a 2D ray through the current world and reports whether it meets a collider whose object
 * has an IObstacleView. With no world or no physics the answer is false, so the lane counts as
 * free.
 */
#include "game/runner/model/PhysicsObstacleProbe.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/services/StaticState.h"
#include "game/runner/views/IObstacleView.h"

namespace QuenbyKids::Runner::Models {

bool PhysicsObstacleProbe::HasObstacle(Engine::Vec2 origin, Engine::Vec2 direction, float distance) {
    if (!Brenk::StaticState::HasWorld()) return false;
    Engine::Physics2D* physics = Engine::Physics2D::Find(Brenk::StaticState::World());
    if (physics == nullptr) return false;
    hits_.clear();
    physics->RaycastAll(origin, direction, distance, hits_);
    // All hits are looked at, because the nearest collider may not be an obstacle.
    for (const auto& hit : hits_)
        if (hit.collider != nullptr && hit.collider->GetGameObject().GetComponent<Views::IObstacleView>() != nullptr) return true;
    return false;
}

}  // namespace QuenbyKids::Runner::Models
