#pragma once
// The kinds of item that gifts and unlocks hand out.

#include <cstdint>
#include <span>

#include "engine/content/FieldVisitor.h"

namespace QuenbyKids::Molari {

enum class CustomizationSlot : std::int32_t { PUZZLE = 0, TOOL = 1 };

inline std::span<const Engine::EnumName<CustomizationSlot>> EnumNames(CustomizationSlot) {
    static constexpr Engine::EnumName<CustomizationSlot> names[] = {{"PUZZLE", CustomizationSlot::PUZZLE},
                                                                    {"TOOL", CustomizationSlot::TOOL}};
    return names;
}

}  // namespace QuenbyKids::Molari
