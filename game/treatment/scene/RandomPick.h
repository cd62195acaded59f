#pragma once
// Uniform integer draws over the game's random source, which gives reals in [0, 1].

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "game/state/IRandomSource.h"

namespace QuenbyKids::Molari::UI {

// An index from 0 to count - 1 (0 when count is 0). The source's 1.0 falls in the last slot.
inline std::size_t RandomIndex(Core::Services::IRandomSource& random, std::size_t count) {
    if (count == 0) return 0;
    const auto drawn = static_cast<std::size_t>(random.Value() * static_cast<float>(count));
    return std::min(drawn, count - 1);
}

// An integer from min up to, not including, max (min when the range is empty).
inline std::int32_t RandomRange(Core::Services::IRandomSource& random, std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    return min + static_cast<std::int32_t>(RandomIndex(random, static_cast<std::size_t>(max - min)));
}

}  // namespace QuenbyKids::Molari::UI
