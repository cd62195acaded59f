#pragma once
// The treatment steps a patient goes through.

#include <cstdint>

namespace QuenbyKids::Molari {

enum class StepTypes : std::int32_t {
    NONE = 0,
    CHOOSE_TOOLS = 1,
    CLEAN_TEETH = 2,
    OBSERVE = 3,
    CURE = 4,
    CLEAN_ROOM = 5,
    TOY_CHOOSE = 6,
    END_STEP = 7,
};

}  // namespace QuenbyKids::Molari
