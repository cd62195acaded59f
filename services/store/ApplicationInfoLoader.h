#pragma once
// Loads one app's store record: the Android store page or the iOS lookup
// answer. One-shot: it serves one request and drops its callback when done.
// Dropping the loader aborts its request, and the callback is not called.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Application.h"
#include "services/store/ApplicationInfo.h"

namespace Engine {
class WebRequest;
}

namespace Brenk::AppStore {

class ApplicationInfoLoader {
public:
    using OnLoaded = std::function<void(const std::optional<ApplicationInfo>&)>;
    // Sent with every store request, so the stores answer with their desktop pages.
    static constexpr std::string_view kUserAgent =
        "Mozilla/5.0 (Windows; U; WindowsNT 5.1; en-US; rv1.8.1.6) Gecko/20070725 Firefox/2.0.0.6";
    // The searched text of a page without the expected markers, in the temporary cache folder.
    static constexpr std::string_view kDumpFile = "LastPageAdContent.data";

    ApplicationInfoLoader(Engine::RuntimePlatform platform, OnLoaded onLoaded);
    ~ApplicationInfoLoader();
    ApplicationInfoLoader(const ApplicationInfoLoader&) = delete;
    ApplicationInfoLoader& operator=(const ApplicationInfoLoader&) = delete;

    static std::string GetAndroidAppInfoURL(std::string_view appId, std::string_view lang);
    static std::string GetiOSAppInfoURLByiTunesId(std::string_view iTunesId, std::string_view lang);
    // The store's language (Android) or country (iOS) code of a device language
    // ("English", "Russian", ...); "en" or "us" for any other.
    static std::string_view GetLanguageISO2(std::string_view lang, Engine::RuntimePlatform platform);

    // Starts the request; the callback gets the record, or none on a failure or an empty page.
    std::shared_ptr<Engine::WebRequest> LoadAppInfo(std::string_view url);

    // A record to fill; a caller may preset it before loading.
    std::optional<ApplicationInfo> info;

private:
    struct Pending;
    Engine::RuntimePlatform platform_;
    std::shared_ptr<Pending> pending_;
};

}  // namespace Brenk::AppStore
