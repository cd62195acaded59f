#pragma once
// The chosen skin of one tool, in the player save.

#include <cstdint>
#include <string>

namespace QuenbyKids::Molari::Saving {

struct AppearanceSave {
    std::string ToolName;
    std::int32_t AppearanceIndex = 0;

    bool operator==(const AppearanceSave&) const = default;
};

}  // namespace QuenbyKids::Molari::Saving
