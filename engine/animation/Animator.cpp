/*
 * Runs a state machine over a shared controller: parameters feed the conditions, conditions choose
 * transitions, and time passing in a state raises its events. SetController checks the controller
 * and resolves names to indices once, so stepping does no name lookups for transitions. Each
 * Advance tries one transition, moves the time and then raises the events in the span just
 * covered. Events reach the object's AnimationEvents table by name, and their receivers may change
 * state, swap the controller or destroy the object. For that reason, little is touched after a
 * call without checking first.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/AnimationEvents.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// CurrentStateName returns a reference, so the case without a state needs a string that outlives
// the call.
const std::string kNoState;
// Events of a looping state are raised for at most this many passes in one step (tiny clips, long frames).
constexpr int kMaxPassesPerStep = 4;
}  // namespace

// ---- Controller

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Everything derived from the old controller goes first. If the new one is null or fails
    // validation, state_ stays -1 and Advance does nothing.
    values_.clear();
    transitions_.clear();
    state_ = -1;
    time_ = 0.0;
    if (!controller_) return;
    if (const std::string fault = controller_->Validate(); !fault.empty()) {
        Log::Error("Animator on '" + GetGameObject().Name() + "': controller " + controller_->name + ": " + fault);
        controller_.reset();
        return;
    }
    // values_ runs parallel to the controller's parameters, so an index from FindParameter fits
    // both.
    for (const AnimatorParameter& p : controller_->parameters) {
        Value v;
        // Float and Int share number, Bool and Trigger share flag. An Int default of 2.7 starts as
        // 2, and a Trigger starts unset whatever its default.
        v.number = p.type == AnimatorParameterType::Int ? std::trunc(p.defaultValue) : p.defaultValue;
        v.flag = p.type == AnimatorParameterType::Bool && p.defaultValue != 0.0f;
        values_.push_back(v);
    }
    // The first pass takes transitions with an empty from, the second the rest. TryTransition
    // stops at the first match, so those from any state win over those from a named one, and order
    // within each group is kept.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions) {
            if ((pass == 0) != t.from.empty()) continue;
            Resolved r{&t, t.from.empty() ? -1 : controller_->FindState(t.from), controller_->FindState(t.to), {}};
            // Kept in the order of the conditions, since ConditionsHold pairs the two lists by
            // index.
            for (const AnimatorCondition& c : t.conditions) r.parameters.push_back(controller_->FindParameter(c.parameter));
            transitions_.push_back(std::move(r));
        }
    }
    const int first = controller_->defaultState.empty() ? 0 : controller_->FindState(controller_->defaultState);
    Enter(first, 0.0f);
}

void Animator::Describe(FieldVisitor& v) {
    v.Field("controller", controllerAsset_).Field("speed", speed_).Field("unscaledTime", unscaled_);
}

void Animator::Awake() {
    // A controller already set from code wins over the asset from data.
    if (!controller_ && controllerAsset_) SetController(controllerAsset_.asset);
}

// ---- Parameters

int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* operation) const {
    // Returns -1 for a missing controller, an unknown name or a parameter of another type. Setters
    // then do nothing, and getters return false or 0.
    const int p = controller_ ? controller_->FindParameter(name) : -1;
    if (p < 0 || controller_->parameters[p].type != type) {
        // Once per name: a wrong name set every frame must not flood the log.
        if (std::find(unknownParameters_.begin(), unknownParameters_.end(), name) != unknownParameters_.end()) return -1;
        unknownParameters_.emplace_back(name);
        Log::Warning(std::string("Animator on '") + GetGameObject().Name() + "': " + operation + " of unknown parameter '" +
                     std::string(name) + "'");
        return -1;
    }
    return p;
}

void Animator::SetTrigger(std::string_view name) {
    // The flag stays set until a transition that uses it is taken, ResetTrigger clears it or the
    // controller is set again.
    if (const int p = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); p >= 0) values_[p].flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int p = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); p >= 0) values_[p].flag = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int p = Parameter(name, AnimatorParameterType::Bool, "SetBool"); p >= 0) values_[p].flag = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return p >= 0 && values_[p].flag;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int p = Parameter(name, AnimatorParameterType::Float, "SetFloat"); p >= 0) values_[p].number = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return p >= 0 ? values_[p].number : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int p = Parameter(name, AnimatorParameterType::Int, "SetInteger"); p >= 0)
        values_[p].number = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return p >= 0 ? static_cast<int>(values_[p].number) : 0;
}

// ---- States

void Animator::Play(std::string_view state, float normalizedTime) {
    const int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        Log::Warning("Animator on '" + GetGameObject().Name() + "': no state '" + std::string(state) + "' to play");
        return;
    }
    // NaN, infinite and negative starts fall back to the beginning of the state.
    if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f) normalizedTime = 0.0f;
    // Enters at once, without looking at transitions or conditions. For a state 2 seconds long,
    // 0.5 starts at second 1; events before that point are passed over, and one exactly on it is
    // raised by the next Advance.
    Enter(s, normalizedTime * controller_->states[s].length);
}

const std::string& Animator::CurrentStateName() const {
    return state_ >= 0 ? controller_->states[state_].name : kNoState;
}

bool Animator::IsInState(std::string_view state) const { return state_ >= 0 && controller_->states[state_].name == state; }

float Animator::NormalizedTime() const {
    if (state_ < 0) return 0.0f;
    // Not wrapped or limited to 1: 5 seconds in a state of length 2 give 2.5, for looping and
    // single states alike.
    return static_cast<float>(time_ / controller_->states[state_].length);
}

// ---- Stepping

void Animator::Update() {
    const Time& t = GetWorld().GetTime();
    Advance(unscaled_ ? t.unscaledDeltaTime : t.deltaTime);
}

void Animator::Advance(float dt) {
    if (state_ < 0) return;
    // Runs before the time moves, so conditions see the time reached by the previous step, and a
    // newly entered state receives the whole of this one. At most one transition is taken per
    // call.
    TryTransition();
    const AnimatorState& s = controller_->states[state_];
    const double before = time_;
    const double step = static_cast<double>(dt) * speed_ * s.speed;
    // A zero or negative product holds the time still; playback does not run backwards.
    if (step > 0.0) time_ += step;
    // Taken and cleared before any event is raised, because a receiver may call Play, and the flag
    // set by that must last until the next step.
    const bool inclusive = entered_;
    entered_ = false;
    if (time_ > before || inclusive) RaiseEvents(before, time_, inclusive);
}

// All conditions must hold; an empty list holds at once.
bool Animator::ConditionsHold(const Resolved& r) const {
    const auto& conditions = r.transition->conditions;
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const AnimatorCondition& c = conditions[i];
        const Value& v = values_[r.parameters[i]];
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = v.flag; break;
            case AnimatorConditionMode::IfNot: holds = !v.flag; break;
            case AnimatorConditionMode::Greater: holds = v.number > c.threshold; break;
            case AnimatorConditionMode::Less: holds = v.number < c.threshold; break;
            // Only the threshold loses its fraction: 2.9 compares as 2, which suits the whole
            // numbers stored for Int parameters.
            case AnimatorConditionMode::Equals: holds = v.number == std::trunc(c.threshold); break;
            case AnimatorConditionMode::NotEqual: holds = v.number != std::trunc(c.threshold); break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::TryTransition() {
    for (const Resolved& r : transitions_) {
        const AnimatorTransition& t = *r.transition;
        if (r.from >= 0 && r.from != state_) continue;
        // Without this test, a condition that stays true would restart the current state on every
        // step.
        if (r.from < 0 && r.to == state_ && !t.canTransitionToSelf) continue;
        // Measured in lengths of the state: 0.75 of a 2 second state opens at 1.5 seconds. Because
        // the time keeps growing, the test stays passed on later loops.
        if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
        if (!ConditionsHold(r)) continue;
        // Only the triggers named by the transition taken are used up; others stay set for a later
        // step.
        for (const int p : r.parameters)
            if (controller_->parameters[p].type == AnimatorParameterType::Trigger) values_[p].flag = false;
        Enter(r.to, 0.0f);
        return true;
    }
    return false;
}

void Animator::Enter(int state, float seconds) {
    state_ = state;
    time_ = seconds;
    entered_ = true;
}

// Covers the times after from up to and including to, so an event on the border of two steps is
// raised once. The inclusive flag adds from itself, which lets an event at time 0 fire on entry,
// even with a zero step.
void Animator::RaiseEvents(double from, double to, bool inclusive) {
    const int state = state_;
    const std::shared_ptr<const AnimatorController> keep = controller_;  // an event may drop or replace it
    const Ref<Animator> self = SelfRef<Animator>();                      // or destroy this object at once
    // This and the event names passed on below refer into the controller held by keep, so they
    // stay valid whatever a receiver does.
    const AnimatorState& s = keep->states[state];
    if (s.events.empty()) return;
    const double length = s.length;
    // For a loop of length 1 with an event at 0.2, a step from 0.9 to 2.3 checks passes 0 to 2 and
    // raises the event at 1.2 and 2.2.
    const double firstPass = std::floor(from / length);
    // A single state has only pass 0, so once from has reached its length the loop below does not
    // run.
    const double lastPass = s.loop ? std::floor(to / length) : 0.0;
    for (double pass = firstPass; pass <= lastPass && pass < firstPass + kMaxPassesPerStep; ++pass) {
        for (const AnimationEventKey& e : s.events) {
            const double at = pass * length + e.time;
            const bool crossed = (at > from || (inclusive && at == from)) && at <= to;
            if (!crossed) continue;
            Raise(e.function);
            if (!self.Alive()) return;
            // An event may have played another state or dropped the controller: the rest belongs to the old state.
            if (state_ != state || controller_ != keep) return;
        }
    }
}

void Animator::Raise(const std::string& function) {
    auto* table = GetGameObject().GetComponent<AnimationEvents>();
    if (table != nullptr && table->Invoke(function) > 0) return;  // this animator may be gone now
    // Reached only when no operation ran, so the members can still be used. The warning comes once
    // per function name.
    if (std::find(silentEvents_.begin(), silentEvents_.end(), function) != silentEvents_.end()) return;
    silentEvents_.push_back(function);
    Log::Warning("Animation event '" + function + "' on '" + GetGameObject().Name() + "' has no receiver");
}

}  // namespace Engine
