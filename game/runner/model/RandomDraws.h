#pragma once
// Draws of the race from a uniform source: integers from the lower bound up to, not
// including, the upper one; real numbers with both bounds included.

#include <algorithm>
#include <cmath>

#include "game/state/IRandomSource.h"

namespace QuenbyKids::Runner::Models {

class RandomDraws {
public:
    // In [from, to); `from` when the range is empty.
    static int Int(QuenbyKids::Molari::Core::Services::IRandomSource& random, int from, int to) {
        if (to <= from) return from;
        const int drawn = from + static_cast<int>(std::floor(random.Value() * static_cast<float>(to - from)));
        return std::clamp(drawn, from, to - 1);
    }
    // In [from, to].
    static float Float(QuenbyKids::Molari::Core::Services::IRandomSource& random, float from, float to) {
        return from + std::clamp(random.Value(), 0.0f, 1.0f) * (to - from);
    }
};

}  // namespace QuenbyKids::Runner::Models
