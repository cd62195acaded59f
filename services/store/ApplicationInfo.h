#pragma once
// A store record of one app. The field names are those of a result of the iOS
// lookup service, so the same record reads the lookup answer, the cache file
// "AppStoreInfo.json" and the built-in resources.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Application.h"

namespace Brenk::AppStore {

struct ApplicationInfo {
    static constexpr std::string_view kCacheFile = "AppStoreInfo.json";
    static constexpr std::string_view kAndroidResource = "AndroidAppStoreInfo";
    static constexpr std::string_view kIosResource = "iOSAppStoreInfo";

    std::string artworkUrl100;
    std::vector<std::string> ipadScreenshotUrls;
    std::string trackName;
    std::string description;
    std::string trackId;
    std::string artistId;
    std::string version;
    std::string bundleId;

    const std::string& name() const { return trackName; }
    const std::string& iconURL() const { return artworkUrl100; }
    const std::string& accountId() const { return artistId; }
    // The first screenshot, or empty.
    std::string imageURL() const { return ipadScreenshotUrls.empty() ? std::string() : ipadScreenshotUrls.front(); }
    void setImageURL(std::string url) { ipadScreenshotUrls = {std::move(url)}; }

    // Reads a record from JSON. Missing members stay empty; numbers are taken as
    // their decimal text (the lookup service sends ids as numbers). Throws on bad JSON.
    static ApplicationInfo FromJson(std::string_view json);

    // The running app's record: once found it is kept for the run; none is not
    // remembered, so the next call tries again. The cache file first, then the resources.
    static std::optional<ApplicationInfo> GetCurrent();
    static std::optional<ApplicationInfo> GetCurrentFromResources(Engine::RuntimePlatform platform);
};

}  // namespace Brenk::AppStore
