/*
 * Feeds frame time and template settings to the animation state, which does the actual playing.
 */
#include "engine/animation/SkeletonAnimation.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/World.h"

namespace Engine {

void SkeletonAnimation::Describe(FieldVisitor& v) { v.Field("skeleton", skeletonAsset_).Field("timeScale", timeScale_); }

void SkeletonAnimation::Awake() {
    // A skeleton set before Awake wins over the template's.
    if (!state_.Data() && skeletonAsset_) state_.SetData(skeletonAsset_.asset);
    state_.SetTimeScale(timeScale_);
}

void SkeletonAnimation::Update() { Advance(GetWorld().GetTime().deltaTime); }

}  // namespace Engine
