/*
 * Gives the ad enumerations readable names: single values map to string literals, with "Unknown"
 * for a number that matches no enumerator, while a set of flags is joined into a new string.
 */
#include "engine/ads/AdTypes.h"

namespace Engine {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "Banner";
        case AdKind::Interstitial: return "Interstitial";
        case AdKind::Rewarded: return "Rewarded";
    }
    return "Unknown";
}

const char* BannerPositionName(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopCenter: return "TopCenter";
        case BannerPosition::TopLeft: return "TopLeft";
        case BannerPosition::TopRight: return "TopRight";
        case BannerPosition::BottomCenter: return "BottomCenter";
        case BannerPosition::BottomLeft: return "BottomLeft";
        case BannerPosition::BottomRight: return "BottomRight";
        case BannerPosition::Undefined: return "Undefined";
    }
    return "Unknown";
}

std::string AdTypeFlagsName(AdTypeFlags flags) {
    if (flags == AdTypeFlags::None) return "None";
    // Tested before the loop, which would otherwise spell out all four names for 15.
    if (flags == AdTypeFlags::Everything) return "Everything";
    // The table's order is the order of the output: 5 holds 1 and 4, which gives "Small,
    // Rewarded".
    static constexpr std::pair<AdTypeFlags, const char*> kNames[] = {
        {AdTypeFlags::Small, "Small"}, {AdTypeFlags::Interstitial, "Interstitial"}, {AdTypeFlags::Rewarded, "Rewarded"}, {AdTypeFlags::Native, "Native"}};
    std::string out;
    for (const auto& [flag, name] : kNames) {
        if (!HasFlags(flags, flag)) continue;
        if (!out.empty()) out += ", ";
        out += name;
    }
    // Bits outside the table add no text, so 16 alone ends here as "None" and 17 gives "Small".
    return out.empty() ? "None" : out;
}

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Undefined: return "Undefined";
        case ConsentStatus::Denied: return "Denied";
        case ConsentStatus::Accepted: return "Accepted";
    }
    return "Unknown";
}

}  // namespace Engine
