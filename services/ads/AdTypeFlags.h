#pragma once
// The ad types as a flag set; stored as these bits in "typesadsavailable".

#include <cstdint>

namespace Brenk::ADS {

enum class AdTypeFlags : std::int32_t {
    None = 0,
    Small = 1,  // the banner
    Interstitial = 2,
    Rewarded = 4,
    Native = 8,
    Everything = 15,
};

constexpr AdTypeFlags operator|(AdTypeFlags a, AdTypeFlags b) {
    return static_cast<AdTypeFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr AdTypeFlags operator&(AdTypeFlags a, AdTypeFlags b) {
    return static_cast<AdTypeFlags>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr bool HasAny(AdTypeFlags set, AdTypeFlags flags) { return (set & flags) != AdTypeFlags::None; }

}  // namespace Brenk::ADS
