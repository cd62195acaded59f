#pragma once
// Registers the animation components ("Animator", "AnimationEvents",
// "ParticleSystem", "SkeletonAnimation") and records ("AnimatorController",
// "SkeletonData") so templates, scenes and data files can build them.

namespace Engine {

class ComponentRegistry;
class RecordRegistry;

void RegisterAnimationComponents(ComponentRegistry& registry);
void RegisterAnimationRecords(RecordRegistry& registry);

}  // namespace Engine
