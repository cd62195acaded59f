#pragma once
// Reads app records out of store pages. Android pages are desktop HTML cut
// apart at fixed markers; iOS answers come from the lookup service as JSON.
// Pure functions over the page bytes, so they can be tested and timed alone.

#include <optional>
#include <string>
#include <string_view>

#include "services/store/ApplicationInfo.h"

namespace Brenk::AppStore {

class StorePageParser {
public:
    // Pages above this size are read from kSkipStart up to kSkipEnd before their end.
    static constexpr std::size_t kCutAbove = 350000;
    static constexpr std::size_t kSkipStart = 220000;
    static constexpr std::size_t kSkipEnd = 30000;

    // Fills `info` (made when none) with what the page holds; none, with a
    // warning, when even the icon marker is missing. `dump` receives the searched
    // text in that case.
    static std::optional<ApplicationInfo> ParseAndroidPage(std::string_view data, std::optional<ApplicationInfo> info,
                                                           std::string* dump = nullptr);
    // The first result of a lookup answer, or none.
    static std::optional<ApplicationInfo> ParseiOSPage(std::string_view data);

    // The first app id listed on an Android developer page, or none. Pages shorter
    // than the cut margins are searched whole.
    static std::optional<std::string> ParseAndroidAccountPage(std::string_view data);
    // The first app's id on an iOS developer page, or none (same rule for short pages).
    static std::optional<std::string> ParseiOSAccountPage(std::string_view data, std::string_view iosStoreHost);

    // bytes [skipStart, size - skipEnd), or the whole text when it is not longer than both margins.
    static std::string_view Cut(std::string_view data, std::size_t skipStart, std::size_t skipEnd);
};

}  // namespace Brenk::AppStore
