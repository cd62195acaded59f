/*
 * Turns JSON into an immutable controller and refuses one whose names or numbers don't fit
 * together. Text passes through the bounded parser into FromJson, which builds the lists and then
 * runs Validate over the whole. Malformed data surfaces as an exception inside FromJson,
 * inconsistent data as Validate's message; both end as one log line with the source and a null
 * result. Validate leans on the two Find lookups for its duplicate checks as well as for resolving
 * references.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/storage/BoundedJson.h"

namespace Engine {

namespace {

using json = nlohmann::json;

// Maps an optional text field to an enum by exact, case-sensitive match. Only a missing key gives
// the fallback: a misspelt name or a value that isn't a string throws, and FromJson's catch turns
// that into a refused controller.
template <class E, std::size_t N>
E ParseName(const json& j, const char* key, const std::pair<const char*, E> (&names)[N], E fallback) {
    if (!j.contains(key)) return fallback;
    const std::string text = j.at(key).get<std::string>();
    for (const auto& [n, v] : names)
        if (text == n) return v;
    throw std::runtime_error(std::string("unknown ") + key + " '" + text + "'");
}

constexpr std::pair<const char*, AnimatorParameterType> kTypes[] = {
    {"Trigger", AnimatorParameterType::Trigger}, {"Bool", AnimatorParameterType::Bool},
    {"Float", AnimatorParameterType::Float},     {"Int", AnimatorParameterType::Int}};
constexpr std::pair<const char*, AnimatorConditionMode> kModes[] = {
    {"If", AnimatorConditionMode::If},         {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals}, {"NotEqual", AnimatorConditionMode::NotEqual}};

// A missing list counts as empty, but a key holding anything else, null included, throws. The
// empty array is static because a reference to it is returned.
const json& ListOrEmpty(const json& j, const char* key) {
    static const json empty = json::array();
    if (!j.contains(key)) return empty;
    const json& v = j.at(key);
    if (!v.is_array()) throw std::runtime_error(std::string("'") + key + "' is not a list");
    return v;
}

}  // namespace

// The first match wins, which Validate's duplicate check relies on; -1 means no such state.
int AnimatorController::FindState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

// Checks run in an order that lets later ones build on earlier ones, and the first fault ends the
// search.
std::string AnimatorController::Validate() const {
    if (states.empty()) return "no states";
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        if (s.name.empty()) return "a state without a name";
        // The lookup returns the first index with this name, so a second "Idle" at index 2 finds 0
        // and is caught.
        if (FindState(s.name) != static_cast<int>(i)) return "state '" + s.name + "' appears twice";
        // Written as a negated comparison so that NaN fails too; the normalised time divides by
        // this length.
        if (!(s.length > 0.0f) || !std::isfinite(s.length)) return "state '" + s.name + "' needs a positive length";
        if (!std::isfinite(s.speed)) return "state '" + s.name + "' has a bad speed";
        for (const auto& e : s.events) {
            // The negation rejects NaN as well as negative times. An event exactly at the end is
            // allowed: time 0.5 in a state of length 0.5 passes the next check.
            if (e.function.empty() || !(e.time >= 0.0f)) return "state '" + s.name + "' has a bad event";
            if (e.time > s.length) return "event '" + e.function + "' lies after the end of state '" + s.name + "'";
        }
    }
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name.empty() || FindParameter(parameters[i].name) != static_cast<int>(i))
            return "parameter '" + parameters[i].name + "' is empty or appears twice";
    if (!defaultState.empty() && FindState(defaultState) < 0) return "default state '" + defaultState + "' is unknown";
    for (const auto& t : transitions) {
        if (!t.from.empty() && FindState(t.from) < 0) return "transition from unknown state '" + t.from + "'";
        if (FindState(t.to) < 0) return "transition to unknown state '" + t.to + "'";
        // Such a transition would have nothing to wait for and would be taken as soon as its state
        // was entered.
        if (t.conditions.empty() && !t.hasExitTime)
            return "transition to '" + t.to + "' has neither conditions nor an exit time";
        // For an any-state transition an exit time alone is not enough, though it is for one that
        // names its source state.
        if (t.from.empty() && t.conditions.empty()) return "any-state transition to '" + t.to + "' needs a condition";
        for (const auto& c : t.conditions) {
            const int p = FindParameter(c.parameter);
            if (p < 0) return "condition on unknown parameter '" + c.parameter + "'";
            const auto type = parameters[p].type;
            // If and IfNot read a flag, the other modes compare a number. Triggers take If, bools
            // If or IfNot, floats Greater or Less, and ints all four comparisons.
            const bool flag = c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
            const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
            if (type == AnimatorParameterType::Trigger && c.mode != AnimatorConditionMode::If)
                return "trigger '" + c.parameter + "' only takes the If condition";
            if (type == AnimatorParameterType::Bool && !flag) return "bool '" + c.parameter + "' takes If or IfNot";
            if (numeric && flag) return "number '" + c.parameter + "' needs a comparison";
            // Exact equality is unreliable on floats, so only ints may use it.
            if (type == AnimatorParameterType::Float &&
                (c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual))
                return "float '" + c.parameter + "' takes Greater or Less";
        }
    }
    return {};
}

// Fills a fresh controller that is handed out only after both parsing and validation succeed, so a
// caller gets a complete one or nullptr.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& data, std::string_view source) {
    auto c = std::make_shared<AnimatorController>();
    try {
        if (!data.is_object()) throw std::runtime_error("not an object");
        // An unnamed controller takes its source as its name.
        c->name = data.value("name", std::string(source));
        c->defaultState = data.value("default", std::string());
        for (const json& p : ListOrEmpty(data, "parameters")) {
            c->parameters.push_back({p.at("name").get<std::string>(), ParseName(p, "type", kTypes, AnimatorParameterType::Bool),
                                     p.value("default", 0.0f)});
        }
        for (const json& s : ListOrEmpty(data, "states")) {
            // Only the name is required: {"name": "Idle"} becomes a one-second state at speed 1
            // that doesn't loop and has no events. A field present with the wrong type still
            // throws.
            AnimatorState state{s.at("name").get<std::string>(), s.value("length", 1.0f), s.value("loop", false),
                                s.value("speed", 1.0f), {}};
            for (const json& e : ListOrEmpty(s, "events"))
                state.events.push_back({e.value("time", 0.0f), e.at("function").get<std::string>()});
            c->states.push_back(std::move(state));
        }
        for (const json& t : ListOrEmpty(data, "transitions")) {
            AnimatorTransition tr;
            tr.from = t.value("from", std::string());
            tr.to = t.at("to").get<std::string>();
            // Presence of the key is what switches the exit time on, so an explicit 0 differs from
            // leaving it out.
            if (t.contains("exitTime")) {
                tr.hasExitTime = true;
                tr.exitTime = t.at("exitTime").get<float>();
            }
            tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
            for (const json& k : ListOrEmpty(t, "conditions"))
                tr.conditions.push_back({k.at("parameter").get<std::string>(), ParseName(k, "mode", kModes, AnimatorConditionMode::If),
                                         k.value("threshold", 0.0f)});
            c->transitions.push_back(std::move(tr));
        }
    } catch (const std::exception& e) {
        Log::Error("Animator controller " + std::string(source) + ": " + e.what());
        return nullptr;
    }
    // Validation waits until everything is read, because a transition may name states and
    // parameters from any place in the lists.
    if (const std::string fault = c->Validate(); !fault.empty()) {
        Log::Error("Animator controller " + std::string(source) + ": " + fault);
        return nullptr;
    }
    return c;
}

// Text that doesn't parse is logged here with the parser's message; later faults are logged by
// FromJson, so each failure gives one line.
std::shared_ptr<const AnimatorController> AnimatorController::FromJsonText(std::string_view text, std::string_view source) {
    std::string error;
    const auto data = BoundedJson::Parse(text, error);
    if (!data) {
        Log::Error("Animator controller " + std::string(source) + ": not valid JSON: " + error);
        return nullptr;
    }
    return FromJson(*data, source);
}

}  // namespace Engine
