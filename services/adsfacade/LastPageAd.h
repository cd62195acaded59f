#pragma once
// Fills the ads SDK's own "last page" with the publisher's most important app
// (the first on its developer page), keeps a copy in the cache folder for two
// days, and sets a built-in page for the whole catalogue until something better
// is known. Started once by the ads facade right after it made the manager.
// Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "engine/ads/LastPageContent.h"
#include "services/adsfacade/StoreAppInfo.h"

namespace Brenk {

class IStorePages;

class LastPageAd {
public:
    static constexpr std::string_view kCacheFile = "LastPageAdTargetInfo.json";
    static constexpr std::string_view kUpdateTimeKey = "LastPageAdTaregetUpdaeTime";
    static constexpr double kCacheDays = 2.0;
    static constexpr std::size_t kMaxText = 100;
    static constexpr std::size_t kCutText = 95;

    // The store pages it reads; not owned. None: nothing is known of the store.
    static void SetStorePages(IStorePages* pages);

    static void Init();
    // Hands a usable cached page to the SDK; false when there is none.
    static bool TryInitFromCache();
    static void OnMostImportantAppLoaded(const std::string& appId);
    static void OnApplicationInfoLoaded(const std::optional<StoreAppInfo>& info);

    // ---- Pieces, open for tests
    static Engine::LastPageContent DefaultContent();
    // Longer than 100 characters: the first 95 and "...".
    static std::string CutDescription(const std::string& text);
    static std::string ToJson(const Engine::LastPageContent& content);
    static std::optional<Engine::LastPageContent> FromJson(std::string_view text, std::string& error);

    static void ResetStatic();

private:
    static void Hand(const Engine::LastPageContent& content);
};

}  // namespace Brenk
