#pragma once
// Plays an AnimatorController on its object: one state at a time, moved by
// transitions on parameters, with animation events at points of each state's
// clip. Each frame (in the component's Update) it first takes at most one
// transition, then advances the state's time and raises the events passed.
//
// - Triggers stay set until a transition that tests them is taken; bools,
//   floats and ints hold their values.
// - Any-state transitions are tried before those of the current state, each
//   list in data order; the first whose conditions hold (and exit time, if it
//   has one, is reached) is taken. A transition starts the target at time 0.
// - An event calls its operation on every component of this object that
//   registered the name with AnimationEvents; an event without a receiver is
//   logged once per name.
// - Unknown parameter or state names are logged and do nothing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"

namespace Engine {

class FieldVisitor;

class Animator : public Component {
public:
    // ---- Controller
    // Starts the controller's default state with fresh parameter values.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    // ---- Parameters
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // ---- States
    // Jumps to the state at once, at a normalised time (0 = start, 1 = end of one pass).
    // Events from that point on are raised as the state plays.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Empty without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const;
    // Seconds into the state divided by its length; counts passes of a looping state (2.5 = middle of the third).
    float NormalizedTime() const;
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Real time: the animator runs on while the time scale is 0 (buttons, curtains).
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
    bool UnscaledTime() const { return unscaled_; }

    // One step of `dt` seconds; Update calls it with the frame's delta.
    void Advance(float dt);

    // Template fields: "controller" (an AnimatorController record), "speed", "unscaledTime".
    void Describe(FieldVisitor& v);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Value {
        float number = 0.0f;  // float and int
        bool flag = false;    // bool and trigger
    };

    // A transition with its names resolved to indices, once per controller.
    struct Resolved {
        const AnimatorTransition* transition;
        int from;  // -1: any state
        int to;
        std::vector<int> parameters;  // one per condition
    };

    int Parameter(std::string_view name, AnimatorParameterType type, const char* operation) const;
    bool ConditionsHold(const Resolved& t) const;
    bool TryTransition();
    void Enter(int state, float seconds);
    void RaiseEvents(double from, double to, bool inclusive);
    void Raise(const std::string& function);

    AssetRef<AnimatorController> controllerAsset_;  // from templates; taken on Awake
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<Resolved> transitions_;  // any-state ones first, then the rest, each in data order
    std::vector<std::string> silentEvents_;  // names already reported without a receiver
    mutable std::vector<std::string> unknownParameters_;  // reported once each
    int state_ = -1;
    double time_ = 0.0;  // seconds into the current state
    bool entered_ = false;  // the state was just entered: events at its start time are due
    float speed_ = 1.0f;
    bool unscaled_ = false;
};

}  // namespace Engine
