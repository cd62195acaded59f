#pragma once
// The states of a tool slot on the tool panel.

#include <cstdint>

namespace QuenbyKids::Molari::UI {

enum class ToolContainerState : std::int32_t {
    REMOVED = 0,
    AWAIT_TO_REMOVE = 1,
    SHOW_ON_PANEL = 2,
    SHOW_ACTION = 3,
};

}  // namespace QuenbyKids::Molari::UI
