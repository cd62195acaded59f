#pragma once
// The four directions a swipe is read as.

#include <cstdint>

namespace QuenbyKids::Molari {

enum class SwipeDirection : std::int32_t { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };

}  // namespace QuenbyKids::Molari
