#pragma once
// The banner positions by name, for editor data (found by argument lookup).

#include <span>

#include "engine/ads/AdTypes.h"
#include "engine/content/FieldVisitor.h"

namespace Engine {

inline std::span<const EnumName<BannerPosition>> EnumNames(BannerPosition) {
    static constexpr EnumName<BannerPosition> names[] = {
        {"TopCenter", BannerPosition::TopCenter},       {"TopLeft", BannerPosition::TopLeft},
        {"TopRight", BannerPosition::TopRight},         {"BottomCenter", BannerPosition::BottomCenter},
        {"BottomLeft", BannerPosition::BottomLeft},     {"BottomRight", BannerPosition::BottomRight},
        {"Undefined", BannerPosition::Undefined},
    };
    return names;
}

}  // namespace Engine
