#pragma once
// The ads SDK's enumerations. Their values are the SDK's numbering and are
// stored and passed through unchanged.

#include <cstdint>
#include <string>

namespace Engine {

enum class AdKind : std::int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };
constexpr int kAdKindCount = 3;

// A set of ad types; Small is the banner.
enum class AdTypeFlags : std::int32_t { None = 0, Small = 1, Interstitial = 2, Rewarded = 4, Native = 8, Everything = 15 };

constexpr AdTypeFlags operator|(AdTypeFlags a, AdTypeFlags b) {
    return static_cast<AdTypeFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr AdTypeFlags operator&(AdTypeFlags a, AdTypeFlags b) {
    return static_cast<AdTypeFlags>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// True when every flag of `wanted` is in `set` (so None is always in).
constexpr bool HasFlags(AdTypeFlags set, AdTypeFlags wanted) { return (set & wanted) == wanted; }
// The flag of a kind: Banner -> Small.
constexpr AdTypeFlags FlagOf(AdKind kind) {
    return kind == AdKind::Banner ? AdTypeFlags::Small : kind == AdKind::Interstitial ? AdTypeFlags::Interstitial : AdTypeFlags::Rewarded;
}

// There is no 6.
enum class BannerPosition : std::int32_t {
    TopCenter = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomCenter = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Undefined = 7,
};

enum class BannerSize : std::int32_t { Standard = 0, Adaptive = 1, Large = 2, MediumRectangle = 3, Leaderboard = 4 };

enum class ConsentStatus : std::int32_t { Undefined = 0, Denied = 1, Accepted = 2 };

// The California privacy law's sale status.
enum class CcpaStatus : std::int32_t { Undefined = 0, OptOutSale = 1, OptInSale = 2 };

enum class AdAudience : std::int32_t { Undefined = 0, Children = 1, NotChildren = 2, Mixed = 3 };

enum class AdLoadingMode : std::int32_t { Auto = 0, Manual = 1 };

// The member names, as log lines print them: "Interstitial", "BottomCenter", "Small, Rewarded" ("None" for no flag).
const char* AdKindName(AdKind kind);
const char* BannerPositionName(BannerPosition position);
std::string AdTypeFlagsName(AdTypeFlags flags);
const char* ConsentStatusName(ConsentStatus status);

}  // namespace Engine
