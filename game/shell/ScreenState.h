#pragma once
// Where a screen is in its show and hide transitions.

#include <cstdint>
#include <string_view>

namespace Quenby::UI::Models {

enum class ScreenState : std::int32_t { TRANSITION_ON = 0, ACTIVE = 1, TRANSITION_OFF = 2, HIDDEN = 3 };

constexpr std::string_view ScreenStateName(ScreenState state) {
    switch (state) {
        case ScreenState::TRANSITION_ON: return "TRANSITION_ON";
        case ScreenState::ACTIVE: return "ACTIVE";
        case ScreenState::TRANSITION_OFF: return "TRANSITION_OFF";
        case ScreenState::HIDDEN: return "HIDDEN";
    }
    return "?";
}

}  // namespace Quenby::UI::Models
