/*
 * Moves a road object through its local transform, so x is relative to its parent. Tick()
 * subtracts `speed` as a distance per call, unscaled by time, and keeps y and z.
 */
#include "game/runner/views/OnRoadObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace QuenbyKids::Runner::Views {

void OnRoadObject::Tick(float speed) {
    Engine::Vec3 p = GetTransform().LocalPosition();
    p.x -= speed;
    GetTransform().SetLocalPosition(p);
}

void OnRoadObject::DestroyObject() { GetWorld().Destroy(GetGameObject()); }

float OnRoadObject::Position() const { return GetTransform().LocalPosition().x; }

void OnRoadObject::MoveImmediate(Engine::Vec2 position) {
    GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
}

}  // namespace QuenbyKids::Runner::Views
