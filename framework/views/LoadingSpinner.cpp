/*
 * Multiplies the speed by the unscaled frame time, so the turn rate does not depend on the frame
 * rate: -240 over a 0.05 s frame gives -12 degrees.
 */
#include "framework/views/LoadingSpinner.h"

#include <cmath>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Brenk {

void LoadingSpinner::Describe(Engine::FieldVisitor& v) { v.Field("degreesPerSecond", degreesPerSecond); }

void LoadingSpinner::Update() {
    Engine::Transform& t = GetTransform();
    const float turned = t.LocalRotation() + degreesPerSecond * GetWorld().GetTime().unscaledDeltaTime;
    t.SetLocalRotation(std::fmod(turned, 360.0f));
}

}  // namespace Brenk
