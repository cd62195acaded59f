/*
 * Maps animator and skeleton structs to named data fields and gives the text names of their enums.
 * Each Describe passes its members to the visitor by reference. Nested lists, such as the states
 * of a controller, hold types that have their own Describe here. The key strings are the data
 * format, so renaming one breaks existing data.
 */
#include "engine/animation/AnimationFields.h"

namespace Engine {

// The unnamed argument only selects the overload; its value is not used.
std::span<const EnumName<AnimatorParameterType>> EnumNames(AnimatorParameterType) {
    // Static storage keeps the returned span valid after the call.
    static constexpr EnumName<AnimatorParameterType> names[] = {
        {"Trigger", AnimatorParameterType::Trigger}, {"Bool", AnimatorParameterType::Bool},
        {"Float", AnimatorParameterType::Float},     {"Int", AnimatorParameterType::Int}};
    return names;
}

std::span<const EnumName<AnimatorConditionMode>> EnumNames(AnimatorConditionMode) {
    static constexpr EnumName<AnimatorConditionMode> names[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
    return names;
}

// Animator reads the one default number by type: for a Bool, nonzero means true; an Int drops its
// fraction; a Trigger ignores it.
void Describe(AnimatorParameter& p, FieldVisitor& v) { v.Field("name", p.name).Field("type", p.type).Field("default", p.defaultValue); }

void Describe(AnimatorCondition& c, FieldVisitor& v) {
    v.Field("parameter", c.parameter).Field("mode", c.mode).Field("threshold", c.threshold);
}

void Describe(AnimationEventKey& e, FieldVisitor& v) { v.Field("time", e.time).Field("function", e.function); }

void Describe(AnimatorState& s, FieldVisitor& v) {
    v.Field("name", s.name).Field("length", s.length).Field("loop", s.loop).Field("speed", s.speed).Field("events", s.events);
}

// Animator treats an empty "from" as a transition out of any state.
void Describe(AnimatorTransition& t, FieldVisitor& v) {
    v.Field("from", t.from)
        .Field("to", t.to)
        .Field("conditions", t.conditions)
        .Field("hasExitTime", t.hasExitTime)
        .Field("exitTime", t.exitTime)
        .Field("canTransitionToSelf", t.canTransitionToSelf);
}

// With an empty "default", Animator starts in the first state of the list.
void Describe(AnimatorController& c, FieldVisitor& v) {
    v.Field("name", c.name)
        .Field("default", c.defaultState)
        .Field("parameters", c.parameters)
        .Field("states", c.states)
        .Field("transitions", c.transitions);
}

void Describe(SkeletonClip& c, FieldVisitor& v) { v.Field("name", c.name).Field("length", c.length); }

void Describe(SkeletonData& d, FieldVisitor& v) { v.Field("name", d.name).Field("animations", d.animations); }

}  // namespace Engine
