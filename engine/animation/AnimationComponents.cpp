/*
 * Binds the type names used in data to the C++ types built for them, with components in one
 * registry and records in the other.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimationFields.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/RecordRegistry.h"

namespace Engine {

void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Add<Animator>("Animator");
    registry.Add<AnimationEvents>("AnimationEvents");
    registry.Add<ParticleSystem>("ParticleSystem");
    registry.Add<SkeletonAnimation>("SkeletonAnimation");
}

// The Describe overloads that list the fields of both records come from AnimationFields.h.
void RegisterAnimationRecords(RecordRegistry& registry) {
    registry.Add<AnimatorController>("AnimatorController");
    registry.Add<SkeletonData>("SkeletonData");
}

}  // namespace Engine
