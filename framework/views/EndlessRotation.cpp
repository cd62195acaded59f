/*
 * Copies the template speed in Awake, then adds its z part on each update; fmod keeps the angle
 * within one turn, so 359 plus 2 gives 1.
 */
#include "framework/views/EndlessRotation.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace Brenk {

void EndlessRotation::Describe(Engine::FieldVisitor& v) { v.Field("current_speed", current_speed); }

void EndlessRotation::set_speed(Engine::Vec3 value) {
    speed_ = value;
    rotate_per_frame_ = value.z;
}

void EndlessRotation::Awake() { set_speed(current_speed); }

void EndlessRotation::Update() {
    Engine::Transform& t = GetTransform();
    t.SetLocalRotation(std::fmod(t.LocalRotation() + rotate_per_frame_, 360.0f));
}

}  // namespace Brenk
