#pragma once
// How a toy look is drawn: ready to give, still to assemble, on the photo,
// being assembled, just assembled, or with nothing collected yet.

#include <cstdint>

namespace QuenbyKids::Molari::UI {

enum class ToyStates : std::int32_t {
    NORMAL = 0,
    SHADED = 1,
    NO_GLOW = 2,
    PUZZLE = 3,
    SLOWLY_GLOW = 4,
    ONLY_SHADE = 5,
};

}  // namespace QuenbyKids::Molari::UI
