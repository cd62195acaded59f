#pragma once
// Store links of the app and of the publisher's other apps, with referral
// parameters, and the app's version text as a number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Application.h"
#include "services/store/StoreHosts.h"

namespace Brenk {

class ConstSettings {
public:
    // The app's package name; on iOS the store id of the current store record, or
    // empty when there is none, its bundle id differs from the app's or it has no id.
    static std::string GetApplicationAlias();
    static std::string GetApplicationAlias(Engine::RuntimePlatform platform);
    // The app's own store link with referral data.
    static std::string GetApplicationMarketURL();
    // The store link with the campaign parameters; just the store link without a source.
    static std::string GetUTMLink(std::string_view appAlias, std::string_view utmSource, std::string_view utmMedium,
                                  std::optional<std::string_view> utmCampaign, std::optional<std::string_view> bundleName);
    // "market://details?id=<alias>" (Android and the editor), the store page on iOS,
    // empty on desktop players and for an alias under 2 characters.
    static std::string GetMarketURL(std::string_view appAlias);
    // Every decimal digit of the text in order ("1.2.10" gives 1210); 1 when there
    // is none or the number does not fit 32 bits.
    static std::uint32_t GetVersionNumber();
    static std::uint32_t GetVersionNumber(std::string_view versionStr);

    // The store hosts in use (defaults until set).
    static const StoreHosts& Hosts();
    static void SetHosts(StoreHosts hosts);
};

}  // namespace Brenk
