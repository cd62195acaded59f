/*
 * Picks the content of the ads SDK's last page from three sources: the cache file, a built-in page
 * and the store. Init tries the cache when it is recent or the network is out of reach. Otherwise
 * it hands over the built-in page and starts a chain of two store calls, first for the app's id,
 * then for that app's record. The last step builds a link for the platform, hands the page over
 * and writes the cache. A callback of that chain that gets no usable answer falls back to the
 * cache, whatever its age.
 */
#include "services/adsfacade/LastPageAd.h"

#include <nlohmann/json.hpp>

#include "engine/ads/IAdsManager.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/Paths.h"
#include "engine/web/NetworkReachability.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/services/NextFrameCall.h"
#include "framework/services/StaticState.h"
#include "framework/services/Utils.h"
#include "services/adsfacade/AdsManager.h"
#include "services/adsfacade/IStorePages.h"
#include "services/adsfacade/NoStorePages.h"

namespace Brenk {
namespace {

// The publisher's store presence (configuration of this build).
constexpr std::string_view kHeadline = "Wumble Kids Games";
constexpr std::string_view kAdText = "Educational and entertaining games for Kids";
constexpr std::string_view kAndroidStoreHost = "https://play.google.com";
constexpr std::string_view kIosStoreHost = "https://apps.apple.com";
constexpr std::string_view kIosLookupHost = "https://itunes.apple.com";
constexpr std::string_view kDeveloperId = "7093841652281937465";
constexpr std::string_view kIosDeveloperId = "1447203911";
constexpr std::string_view kAccountName = "wumble-kids-games";
constexpr std::string_view kDynamicLinkPrefix = "https://wumble";
constexpr std::string_view kDynamicLinkDomain = ".page.link";
constexpr std::string_view kImageURL = "https://images.wumble.example/lastpage/banner-2247x1264.png";
constexpr std::string_view kIconURL = "https://images.wumble.example/lastpage/icon-144x144.png";
// Read limit for the cache file, 65536 bytes.
constexpr std::size_t kMaxCacheBytes = 64 * 1024;

IStorePages* g_pages = nullptr;
void Forget() { g_pages = nullptr; }
// The comma expression registers Forget during static initialisation and yields true, so a reset
// of the static state also drops the store pointer.
const bool g_registered = (StaticState::OnReset(&Forget), true);

// Callers need no null check: with no pages set, one shared NoStorePages answers instead.
IStorePages& Pages() {
    static NoStorePages none;
    return g_pages != nullptr ? *g_pages : none;
}

// Needs a world, which is why DefaultContent tests HasWorld before calling it.
bool IsAndroid() { return StaticState::World().GetApplication().Info().platform == Engine::RuntimePlatform::Android; }

std::filesystem::path CachePath() { return StaticState::World().GetPaths().temporaryCache / std::string(LastPageAd::kCacheFile); }

bool NetworkReachable() {
    Engine::NetworkReachability* reachability = FrameworkPlatform::Reachability();
    return reachability != nullptr && reachability->IsReachable();
}

// The device language's English name; the store readers turn it into the store's code.
std::string SystemLanguage() { return StaticState::World().GetApplication().Info().systemLanguage; }

}  // namespace

void LastPageAd::SetStorePages(IStorePages* pages) {
    (void)g_registered;
    // Only the pointer is kept, so the object must stay alive until it is replaced, set to null or
    // dropped by a reset.
    g_pages = pages;
}

Engine::LastPageContent LastPageAd::DefaultContent() {
    Engine::LastPageContent c;
    c.headline = kHeadline;
    c.adText = kAdText;
    // Without a world the platform is unknown, and the iOS address is used.
    if (StaticState::HasWorld() && IsAndroid())
        c.destinationURL = std::string(kAndroidStoreHost) + "/store/apps/dev?id=" + std::string(kDeveloperId);
    else
        c.destinationURL = std::string(kIosStoreHost) + "/us/developer/" + std::string(kAccountName) + "/id" +
                           std::string(kIosDeveloperId);
    c.imageURL = kImageURL;
    c.iconURL = kIconURL;
    return c;
}

std::string LastPageAd::CutDescription(const std::string& text) {
    // Sizes count bytes, not characters: 100 bytes pass unchanged, while 101 ASCII letters become
    // 95 plus three dots, 98 in all.
    if (text.size() <= kMaxText) return text;
    // Cut on a character boundary: a UTF-8 sequence is never split.
    std::size_t end = kCutText;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // If a two-byte character fills bytes 94 and 95, end has stepped back from 95 to 94 and the
    // whole character is dropped.
    return text.substr(0, end) + "...";
}

std::string LastPageAd::ToJson(const Engine::LastPageContent& c) {
    // Members in this order, as readers of the file expect.
    nlohmann::ordered_json j;
    j["headline"] = c.headline;
    j["adText"] = c.adText;
    j["destinationURL"] = c.destinationURL;
    j["imageURL"] = c.imageURL;
    j["iconURL"] = c.iconURL;
    // Compact output on one line. The replace handler swaps invalid UTF-8 for U+FFFD, where the
    // default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<Engine::LastPageContent> LastPageAd::FromJson(std::string_view text, std::string& error) {
    const std::optional<nlohmann::json> doc = Engine::BoundedJson::Parse(text, error);
    if (!doc) return std::nullopt;
    // An array or a bare number is valid JSON too, but has no named members to read.
    if (!doc->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Engine::LastPageContent c;
    auto read = [&](const char* key, std::string& out) {
        const auto it = doc->find(key);
        // A missing key or a value of another type leaves the field at its default;
        // TryInitFromCache then judges the whole page with IsUsable.
        if (it != doc->end() && it->is_string()) out = it->get<std::string>();
    };
    read("headline", c.headline);
    read("adText", c.adText);
    read("destinationURL", c.destinationURL);
    read("imageURL", c.imageURL);
    read("iconURL", c.iconURL);
    return c;
}

void LastPageAd::Hand(const Engine::LastPageContent& content) {
    // With no current manager the content is dropped, so the manager has to exist before Init
    // runs.
    if (Engine::IAdsManager* manager = AdsManager::Current()) manager->SetLastPageContent(content);
}

bool LastPageAd::TryInitFromCache() {
    const Engine::AtomicFile::Contents file = Engine::AtomicFile::ReadRegular(CachePath(), kMaxCacheBytes);
    // A missing file is normal on a first run, so it gives no warning, unlike a failed read.
    if (file.status == Engine::AtomicFile::ReadStatus::Missing) return false;
    if (file.status != Engine::AtomicFile::ReadStatus::Ok) {
        AdsManager::LogWarning("Read Last Page Ad Content from Cache: " + file.error);
        return false;
    }
    std::string error;
    const std::optional<Engine::LastPageContent> content = FromJson(file.bytes, error);
    if (!content) {
        AdsManager::LogWarning("Read Last Page Ad Content from Cache: " + error);
        return false;
    }
    if (!content->IsUsable()) return false;
    Hand(*content);
    AdsManager::Log("Last Page Ad init from cache");
    return true;
}

void LastPageAd::Init() {
    (void)g_registered;
    // The stamp is written only after a store record was turned into a page, so fresh means that
    // this happened within the last two days.
    const bool fresh = !Utils::HasTimePassed(kUpdateTimeKey, kCacheDays, true);
    // Offline, a stale cached page is still preferred to the built-in one. If the cache gives
    // nothing, the code goes on to the store even when the stamp is fresh.
    if ((fresh || !NetworkReachable()) && TryInitFromCache()) return;
    // Handed over first, so the SDK has a page while the store calls run and keeps it if neither
    // they nor the cache give a better one.
    Hand(DefaultContent());
    const std::optional<StoreAppInfo> current = Pages().GetCurrent();
    if (!current) {
        AdsManager::LogWarning("Last Page Ad init failed: AppStore info of current Application not found");
        return;
    }
    if (current->accountId.empty()) {
        AdsManager::LogWarning("Last Page Ad init failed: Acount ID for current Application not found");
        return;
    }
    Pages().LoadMostImportantApp(current->accountId, [](std::string appId) { OnMostImportantAppLoaded(appId); });
}

void LastPageAd::OnMostImportantAppLoaded(const std::string& appId) {
    if (appId.empty()) {
        AdsManager::LogWarning("Last Page Ad init failed: Target Application ID not found");
        // A usable cached page, even a stale one, replaces the built-in page from Init; without
        // one the built-in page stays.
        TryInitFromCache();
        return;
    }
    StoreAppInfo preset;
    if (IsAndroid()) preset.bundleId = appId;
    else preset.trackId = appId;
    Pages().LoadApplicationInfo(preset, SystemLanguage(),
                                [](std::optional<StoreAppInfo> info) { OnApplicationInfoLoaded(info); });
}

void LastPageAd::OnApplicationInfoLoaded(const std::optional<StoreAppInfo>& info) {
    if (!info) {
        AdsManager::LogWarning("Last Page Ad init failed: Target Application Info not loaded");
        TryInitFromCache();
        return;
    }
    const std::string& appIdentifier = StaticState::World().GetApplication().Info().identifier;
    std::string destination;
    if (IsAndroid()) {
        if (info->bundleId.empty()) {
            AdsManager::LogWarning("Last Page Ad init failed: Target Application bundle ID is empty");
            TryInitFromCache();
            return;
        }
        // The referrer is a query string inside a query, so its own = and & are written as %3D and
        // %26; otherwise the outer address would split it into separate parameters.
        destination = std::string(kAndroidStoreHost) + "/store/apps/details?id=" + info->bundleId +
                      "&referrer=utm_source%3DBrenkTargetAd%26utm_medium%3Dbrenk_lastpage%26utm_campaign%3D" +
                      appIdentifier;
    } else {
        if (info->trackId.empty()) {
            AdsManager::LogWarning("Last Page Ad init failed: Target Application iTunes ID is empty");
            TryInitFromCache();
            return;
        }
        const std::string lookup = std::string(kIosLookupHost) + "/us/app/id" + info->trackId;
        // The dynamic link needs the bundle id for its ibi parameter; without one the plain lookup
        // address is the destination.
        if (info->bundleId.empty()) {
            destination = lookup;
        } else {
            // The running app's track id names the campaign, and the value is left empty when its
            // store record is unknown. The target's track id goes into the link's host, the lookup
            // address and isi.
            const std::optional<StoreAppInfo> own = Pages().GetCurrent();
            destination = std::string(kDynamicLinkPrefix) + info->trackId + std::string(kDynamicLinkDomain) + "/?link=" +
                          lookup + "&ibi=" + info->bundleId + "&isi=" + info->trackId +
                          "&utm_source=BrenkTargetAd&utm_medium=brenk_lastpage&utm_campaign=" +
                          (own ? own->trackId : std::string()) + "&efr=1";
        }
    }
    Engine::LastPageContent content;
    content.headline = info->name;
    content.adText = CutDescription(info->description);
    content.destinationURL = destination;
    content.imageURL = info->imageURL;
    content.iconURL = info->iconURL;

    // Flushed on the next frame.
    Utils::SetCurrentTimeToPref(kUpdateTimeKey);
    // Handed over before the write, so a failed write costs only the cached copy and the SDK still
    // has the new page.
    Hand(content);
    if (!Engine::AtomicFile::Write(CachePath(), ToJson(content)))
        AdsManager::LogWarning("Save Last Page Ad Content to cache: the file could not be written");
}

// Does on request what Forget does on a static-state reset; afterwards Pages falls back to
// NoStorePages.
void LastPageAd::ResetStatic() { g_pages = nullptr; }

}  // namespace Brenk
