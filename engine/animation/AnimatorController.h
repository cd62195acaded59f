#pragma once
// An animator's controller as data: parameters, states with their clip lengths
// and animation events, and transitions on parameters (from one state, or from
// any state). Names are resolved once by the Animator that uses it.
//
// Data form (JSON):
//   {"name": "tool", "default": "Idle",
//    "parameters": [{"name": "IsSelect", "type": "Bool"}, {"name": "Show", "type": "Trigger"},
//                   {"name": "Progress", "type": "Float", "default": 0}],
//    "states": [{"name": "Idle", "length": 1, "loop": true},
//               {"name": "Finish", "length": 0.5, "events": [{"time": 0.5, "function": "EndFinishAnimation"}]}],
//    "transitions": [{"from": "Idle", "to": "Finish", "conditions": [{"parameter": "IsFinish", "mode": "If"}]},
//                    {"from": "Finish", "to": "Idle", "exitTime": 1},
//                    {"from": "", "to": "Idle", "conditions": [{"parameter": "Show", "mode": "If"}]}]}

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

enum class AnimatorParameterType : std::uint8_t { Trigger, Bool, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // bool: non-zero is true; int: truncated
};

enum class AnimatorConditionMode : std::uint8_t {
    If,        // trigger set, or bool true
    IfNot,     // bool false
    Greater,   // float or int above the threshold
    Less,
    Equals,    // int equal to the threshold
    NotEqual,
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// At `time` seconds into the state's clip, the named operation is called on the object.
struct AnimationEventKey {
    float time = 0.0f;
    std::string function;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // the clip's length in seconds
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEventKey> events;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // With an exit time the transition waits until the state's normalised time reaches it.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Any-state transitions into the state already playing are skipped unless this is set.
    bool canTransitionToSelf = false;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    // Empty when every name resolves and every number makes sense, else the first fault.
    [[nodiscard]] std::string Validate() const;
    // Reads the data form. A fault is logged with `source` (the file) and gives nullptr.
    [[nodiscard]]
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& data, std::string_view source);
    [[nodiscard]]
    static std::shared_ptr<const AnimatorController> FromJsonText(std::string_view text, std::string_view source);

    int FindState(std::string_view state) const;
    int FindParameter(std::string_view parameter) const;
};

}  // namespace Engine
