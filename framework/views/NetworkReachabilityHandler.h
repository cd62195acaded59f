#pragma once
// The older static front of the network wait, kept for old callers: each call
// forwards to WaitAllowInternet. New code uses WaitAllowInternet itself.

#include <memory>
#include <string_view>

#include "framework/views/WaitAllowInternet.h"

namespace Brenk {

class [[deprecated("use WaitAllowInternet")]] NetworkReachabilityHandler {
public:
    // Reads and writes WaitAllowInternet::isUseWiFiOnly.
    static bool& isUseWiFiOnly() { return WaitAllowInternet::isUseWiFiOnly; }
    // "Waiting for network connection" in the current language (English or Russian).
    static std::string_view LangTextWaitNetworcConnection() { return WaitAllowInternet::LangTextWaitNetworcConnection(); }
    // A new wait without tests, or with them.
    static std::unique_ptr<WaitAllowInternet> WaitAllowLoading() { return std::make_unique<WaitAllowInternet>(); }
    static std::unique_ptr<WaitAllowInternet> WaitAllowLoading(WaitAllowInternet::Test IsStillWaitReachable,
                                                               WaitAllowInternet::Test isDisplayDialog) {
        return std::make_unique<WaitAllowInternet>(std::move(IsStillWaitReachable), std::move(isDisplayDialog));
    }
};

}  // namespace Brenk
