#pragma once
// What a lane button asks for. The race uses Up (the lane with the next higher index) and Down.

#include <cstdint>
#include <span>

#include "engine/content/FieldVisitor.h"

namespace QuenbyKids::Runner::Views {

enum class ButtonAction : std::int32_t { None = 0, Up = 1, Down = 2, Right = 3, Left = 4 };

inline std::span<const Engine::EnumName<ButtonAction>> EnumNames(ButtonAction) {
    static constexpr Engine::EnumName<ButtonAction> names[] = {{"None", ButtonAction::None},
                                                               {"Up", ButtonAction::Up},
                                                               {"Down", ButtonAction::Down},
                                                               {"Right", ButtonAction::Right},
                                                               {"Left", ButtonAction::Left}};
    return names;
}

}  // namespace QuenbyKids::Runner::Views
