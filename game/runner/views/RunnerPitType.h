#pragma once
// The figures of the race's pits. NONE and LAST bound the figures and are no figure themselves.

#include <cstdint>
#include <span>

#include "engine/content/FieldVisitor.h"

namespace QuenbyKids::Runner::Views {

enum class RunnerPitType : std::int32_t {
    NONE = 0,
    ELLIPSE = 1,
    SQUARE = 2,
    STAR = 3,
    TRIANGLE = 4,
    RHOMBUS = 5,
    HALFCIRCLE = 6,
    CIRCLE = 7,
    PENTAGON = 8,
    LAST = 9
};

inline std::span<const Engine::EnumName<RunnerPitType>> EnumNames(RunnerPitType) {
    static constexpr Engine::EnumName<RunnerPitType> names[] = {
        {"NONE", RunnerPitType::NONE},         {"ELLIPSE", RunnerPitType::ELLIPSE}, {"SQUARE", RunnerPitType::SQUARE},
        {"STAR", RunnerPitType::STAR},         {"TRIANGLE", RunnerPitType::TRIANGLE}, {"RHOMBUS", RunnerPitType::RHOMBUS},
        {"HALFCIRCLE", RunnerPitType::HALFCIRCLE}, {"CIRCLE", RunnerPitType::CIRCLE}, {"PENTAGON", RunnerPitType::PENTAGON},
        {"LAST", RunnerPitType::LAST}};
    return names;
}

}  // namespace QuenbyKids::Runner::Views
