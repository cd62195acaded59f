#pragma once
// Easing curves: pure maps of progress t in [0, 1] to eased progress (0 at 0,
// 1 at 1; back and elastic overshoot between). Kept apart from tweens so any
// timed value (a slider, a camera) can use the same table.

#include <cstdint>
#include <span>
#include <string_view>

namespace Engine {

enum class Ease : std::uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Count
};

// Eased progress; t is clamped to [0, 1] first.
float EaseValue(Ease ease, float t);

// Names for data ("OutBack"), in enum order.
struct EaseName {
    std::string_view name;
    Ease value;
};
std::span<const EaseName> EaseNames();
// The curve with that name; false (and `out` untouched) when there is none.
[[nodiscard]] bool ParseEase(std::string_view name, Ease& out);

}  // namespace Engine
