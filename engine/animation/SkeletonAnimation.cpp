#include "engine/animation/SkeletonAnimation.h"

#include "engine/core/World.h"

namespace Engine {

void SkeletonAnimation::Update() { Advance(GetWorld().GetTime().deltaTime); }

}  // namespace Engine
