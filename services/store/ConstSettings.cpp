/*
 * Builds store links from an app alias, the running platform and the configured hosts, and turns
 * version text into a number. A link grows in steps: GetApplicationAlias picks the id,
 * GetMarketURL makes the plain link, and GetUTMLink adds campaign data in the form the platform
 * takes. An empty alias or plain link passes through as an empty result, so callers have to expect
 * one. The hosts are shared state, read anew for each link that needs them.
 */
#include "services/store/ConstSettings.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/web/Url.h"
#include "framework/services/StaticState.h"
#include "services/store/ApplicationInfo.h"

namespace Brenk {
namespace {

struct HostsState {
    StoreHosts hosts;
};

const Engine::PlatformInfo& Info() { return StaticState::World().GetApplication().Info(); }

}  // namespace

const StoreHosts& ConstSettings::Hosts() { return StaticState::Part<HostsState>().hosts; }
void ConstSettings::SetHosts(StoreHosts hosts) { StaticState::Part<HostsState>().hosts = std::move(hosts); }

std::string ConstSettings::GetApplicationAlias() { return GetApplicationAlias(Info().platform); }

std::string ConstSettings::GetApplicationAlias(Engine::RuntimePlatform platform) {
    if (platform != Engine::RuntimePlatform::IPhone) return Info().identifier;
    const auto current = AppStore::ApplicationInfo::GetCurrent();
    // The record must belong to this very app. The empty alias returned otherwise makes
    // GetMarketURL log an error and give no link.
    if (!current || current->bundleId != Info().identifier) return {};
    return current->trackId;
}

std::string ConstSettings::GetApplicationMarketURL() {
    const std::string alias = GetApplicationAlias();
    // Without a campaign the link carries source and medium alone.
    return GetUTMLink(alias, "OpenSelf", "brenk_referral", std::nullopt, alias);
}

std::string ConstSettings::GetMarketURL(std::string_view appAlias) {
    if (appAlias.size() < 2) {
        Engine::Log::Error("ConstSettings: GetMarketURL( app_alias ) is empty");
        return {};
    }
    switch (Info().platform) {
        case Engine::RuntimePlatform::LinuxDesktop: return {};
        case Engine::RuntimePlatform::IPhone: return Hosts().iosLookup + "/us/app/id" + Engine::Url::Escape(appAlias);
        default: return "market://details?id=" + Engine::Url::Escape(appAlias);
    }
}

std::string ConstSettings::GetUTMLink(std::string_view appAlias, std::string_view utmSource, std::string_view utmMedium,
                                      std::optional<std::string_view> utmCampaign,
                                      std::optional<std::string_view> bundleName) {
    std::string m = GetMarketURL(appAlias);
    // An empty link covers both the desktop player and a too short alias, so the code below can
    // count on a usable alias.
    if (m.empty() || utmSource.empty()) return m;
    const std::string alias(appAlias);
    // Values are escaped so that none can add parameters of its own: once in the
    // query, and once more inside the already escaped referrer.
    const auto once = [](std::string_view v) { return Engine::Url::Escape(v); };
    // An '&' in a value becomes %26 and then %2526. Decoding the referrer as a whole turns that
    // back into %26, which is still part of the value and not a separator.
    const auto twice = [](std::string_view v) { return Engine::Url::Escape(Engine::Url::Escape(v)); };
    switch (Info().platform) {
        case Engine::RuntimePlatform::IPhone: {
            const StoreHosts& h = Hosts();
            // This link is built from the start; the plain store link served just as the check
            // above. With alias 123, prefix p and domain d the host is p123.d, and the store page
            // travels in the link parameter.
            std::string link = "https://" + h.dynamicLinkPrefix + alias + "." + h.dynamicLinkDomain + "/?link=" +
                               h.iosStore + "/app/apple-store/id" + alias;
            if (bundleName && !bundleName->empty()) link += "&ibi=" + once(*bundleName) + "&isi=" + once(alias);
            link += "&utm_source=" + once(utmSource);
            if (!utmMedium.empty()) link += "&utm_medium=" + once(utmMedium);
            if (utmCampaign && !utmCampaign->empty()) link += "&utm_campaign=" + once(*utmCampaign);
            return link + "&efr=1";
        }
        case Engine::RuntimePlatform::Android: {
            // The whole campaign is the value of one referrer parameter, so its own '=' and '&'
            // are written as %3D and %26. A plain '&' would end the referrer early.
            m += "&referrer=utm_source%3D" + twice(utmSource);
            if (!utmMedium.empty()) m += "%26utm_medium%3D" + twice(utmMedium);
            if (utmCampaign && !utmCampaign->empty()) m += "%26utm_campaign%3D" + twice(*utmCampaign);
            return m;
        }
        default: return m;
    }
}

std::uint32_t ConstSettings::GetVersionNumber() { return GetVersionNumber(Info().version); }

std::uint32_t ConstSettings::GetVersionNumber(std::string_view versionStr) {
    std::uint64_t number = 0;
    // Tells a real zero from text without digits: "0.0" gives 0, while "beta" gives 1.
    bool digit = false;
    for (char c : versionStr) {
        if (c < '0' || c > '9') continue;
        digit = true;
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
        // Tested after every digit, so the 64-bit number never gets far enough to overflow:
        // 4294967295 still passes, 4294967296 gives 1.
        if (number > 0xFFFFFFFFull) return 1;
    }
    return digit ? static_cast<std::uint32_t>(number) : 1;
}

}  // namespace Brenk
