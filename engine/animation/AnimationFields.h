#pragma once
// How animator controllers and skeleton data read as records of data files
// (record types "AnimatorController" and "SkeletonData"), and the names of
// their enums. Field names match the JSON form of AnimatorController::FromJson,
// except that a transition's exit time is "hasExitTime" plus "exitTime".

#include <span>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"
#include "engine/content/FieldVisitor.h"

namespace Engine {

std::span<const EnumName<AnimatorParameterType>> EnumNames(AnimatorParameterType);
std::span<const EnumName<AnimatorConditionMode>> EnumNames(AnimatorConditionMode);

void Describe(AnimatorParameter& p, FieldVisitor& v);
void Describe(AnimatorCondition& c, FieldVisitor& v);
void Describe(AnimationEventKey& e, FieldVisitor& v);
void Describe(AnimatorState& s, FieldVisitor& v);
void Describe(AnimatorTransition& t, FieldVisitor& v);
void Describe(AnimatorController& c, FieldVisitor& v);
void Describe(SkeletonClip& c, FieldVisitor& v);
void Describe(SkeletonData& d, FieldVisitor& v);

}  // namespace Engine
