/*
 * Exercises the promotion page that LastPageAd fills from a cache file or from the store, and that
 * the ads manager hands out through LastPage(). Init() first weighs the cache's age against the
 * network state, then walks the store: this app's record, its account, the account's most
 * important app, and that app's details. A success sets the page, writes the cache file and stamps
 * the time; a failure leaves the default content and a warning. LastPageWorld replaces the store
 * by a script that answers at once, so the outcome can be checked as soon as Init() returns.
 */
#include "services/adsfacade/LastPageAd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "engine/web/NetworkReachability.h"
#include "framework/services/FrameworkPlatform.h"
#include "framework/services/Utils.h"
#include "services/adsfacade/IStorePages.h"
#include "tests/services/adsfacade/AdsTestWorld.h"

namespace {

using AdsTest::AdsWorld;
using Brenk::LastPageAd;
using Brenk::StoreAppInfo;
using Engine::LastPageContent;

// Answers from a script and counts what was asked.
struct ScriptedStorePages final : Brenk::IStorePages {
    std::optional<StoreAppInfo> current;
    std::string mostImportant;
    std::optional<StoreAppInfo> target;
    int pageLoads = 0;
    int infoLoads = 0;
    StoreAppInfo askedPreset;
    std::string askedLanguage;

    std::optional<StoreAppInfo> GetCurrent() override { return current; }
    void LoadMostImportantApp(const std::string&, std::function<void(std::string)> done) override {
        ++pageLoads;
        // Calls back before returning, so the whole chain of lookups runs inside Init() and no
        // test has to step frames.
        done(mostImportant);
    }
    void LoadApplicationInfo(const StoreAppInfo& preset, const std::string& language,
                             std::function<void(std::optional<StoreAppInfo>)> done) override {
        ++infoLoads;
        // Keeps the arguments so that a test can check which app was asked for and in which
        // language.
        askedPreset = preset;
        askedLanguage = language;
        done(target);
    }
};

struct LastPageWorld : AdsWorld {
    // In test-ad mode the facade leaves the promotion alone: each test starts it itself.
    LastPageWorld() : AdsWorld({.testAdMode = true}) {
        Brenk::AdsManager::CreateManager();
        Brenk::FrameworkPlatform::Set(nullptr, &network);
        LastPageAd::SetStorePages(&pages);
    }
    std::filesystem::path CacheFile() { return h.GetPaths().temporaryCache / std::string(LastPageAd::kCacheFile); }
    void WriteCache(const LastPageContent& c) { ASSERT_TRUE(Engine::AtomicFile::Write(CacheFile(), LastPageAd::ToJson(c))); }
    // Backdates the stamp by whole hours, dropping any fraction: 1.0 becomes 24 hours and 3.0
    // becomes 72. The stamp is stored as decimal text, in the form Utils::ToBinaryStamp gives.
    void CacheAgeDays(double days) {
        const auto when = std::chrono::system_clock::now() - std::chrono::hours(static_cast<int>(days * 24));
        h.GetWorld().Prefs().SetString(LastPageAd::kUpdateTimeKey, std::to_string(Brenk::Utils::ToBinaryStamp(when)));
    }
    const LastPageContent& Page() { return Manager().LastPage(); }

    Engine::NetworkReachability network;
    ScriptedStorePages pages;
};

// Must differ from the default content, because the tests tell by comparison which of the two the
// page holds.
const LastPageContent kCached{"Zoo Doctor", "Cure the zoo", "https://store.example/zoo", "https://img/zoo.png", "https://img/zoo-icon.png"};

TEST(LastPageAdTest, AYoungCacheIsUsedAloneAndAStaleOneOnlyOffline) {
    struct Case {
        const char* what;
        double ageDays;  // < 0: never fetched
        bool online;
        bool cacheUsed;
    };
    // With a limit of two days, 24 hours count as young and 72 as stale. Being offline lets a
    // cache of unknown or excessive age through, since nothing newer can be fetched.
    const Case cases[] = {
        {"young cache, online", 1.0, true, true},
        {"stale cache, offline", 3.0, false, true},
        {"never fetched, offline", -1.0, false, true},
        {"stale cache, online: fetched again", 3.0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LastPageWorld w;
        w.WriteCache(kCached);
        // A negative age writes no stamp at all, which leaves the state of an app that has never
        // fetched.
        if (c.ageDays >= 0) w.CacheAgeDays(c.ageDays);
        w.network.Set(c.online ? Engine::NetworkState::LocalAreaNetwork : Engine::NetworkState::NotReachable);
        LastPageAd::Init();
        EXPECT_EQ(w.Page() == kCached, c.cacheUsed);
        EXPECT_EQ(w.h.Logs().Contains("Last Page Ad init from cache"), c.cacheUsed);
        if (!c.cacheUsed) {
            // The scripted store has no record of this app, so the fetch ends at its first step.
            // The stale cache is not used as a fallback then, and the default stays.
            EXPECT_EQ(w.Page(), LastPageAd::DefaultContent());
            EXPECT_TRUE(w.h.Logs().Contains("Last Page Ad init failed: AppStore info of current Application not found",
                                            Engine::LogLevel::Warning));
        }
    }
}

TEST(LastPageAdTest, WithoutAUsableCacheTheDefaultStaysThroughEveryFailure) {
    struct Case {
        const char* what;
        const char* cacheText;  // null: no file
        std::optional<StoreAppInfo> current;
        const char* warning;
    };
    // The first three rows each get one step further along the store chain before it breaks. The
    // last three put an unusable cache in front of it; only unreadable text or a wrong JSON type
    // warns about the cache itself.
    const Case cases[] = {
        {"no store record of this app", nullptr, std::nullopt, "AppStore info of current Application not found"},
        {"no account id", nullptr, StoreAppInfo{}, "Acount ID for current Application not found"},
        {"developer page gives nothing", nullptr, StoreAppInfo{.accountId = "wumble"}, "Target Application ID not found"},
        {"cache without destination", R"({"headline":"x","destinationURL":""})", StoreAppInfo{.accountId = "wumble"},
         "Target Application ID not found"},
        {"damaged cache", "{not json", StoreAppInfo{.accountId = "wumble"}, "Read Last Page Ad Content from Cache"},
        {"cache not an object", "[1,2]", StoreAppInfo{.accountId = "wumble"}, "Read Last Page Ad Content from Cache"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LastPageWorld w;
        // Offline, a cache of any age may be used, so a row that falls back to the default does so
        // because of the cache's content and not its age.
        w.network.Set(Engine::NetworkState::NotReachable);
        if (c.cacheText != nullptr) {
            std::filesystem::create_directories(w.CacheFile().parent_path());
            std::ofstream(w.CacheFile()) << c.cacheText;
        }
        w.pages.current = c.current;
        LastPageAd::Init();
        EXPECT_EQ(w.Page(), LastPageAd::DefaultContent());
        EXPECT_TRUE(w.h.Logs().Contains(c.warning, Engine::LogLevel::Warning));
        // A failure must leave no time stamp, or the next start would take the cache for a young
        // one.
        EXPECT_FALSE(w.h.GetWorld().Prefs().HasKey(LastPageAd::kUpdateTimeKey));
    }
}

TEST(LastPageAdTest, TheTargetsPageIsBuiltCachedAndStamped) {
    LastPageWorld w;
    w.pages.current = StoreAppInfo{.accountId = "wumble"};
    w.pages.mostImportant = "com.wumble.zoo";
    // Longer than the limit of 100, so the text on the page has to be cut.
    const std::string description(150, 'a');
    w.pages.target = StoreAppInfo{.name = "Zoo", .description = description, .imageURL = "https://img/z.png",
                                  .iconURL = "https://img/i.png", .bundleId = "com.wumble.zoo"};
    LastPageAd::Init();
    EXPECT_EQ(w.pages.askedPreset.bundleId, "com.wumble.zoo");  // Android asks by package name
    EXPECT_EQ(w.pages.askedLanguage, w.h.GetWorld().GetApplication().Info().systemLanguage);
    const LastPageContent& page = w.Page();
    EXPECT_EQ(page.headline, "Zoo");
    // The 150 letters are cut to 95 and three dots, 98 characters in all.
    EXPECT_EQ(page.adText, std::string(95, 'a') + "...");
    // The escapes %3D and %26 stand for = and &, which keeps the three utm parts inside the single
    // referrer parameter. The id names the promoted app, while the campaign names the app that is
    // running.
    EXPECT_EQ(page.destinationURL,
              "https://play.google.com/store/apps/details?id=com.wumble.zoo&referrer=utm_source%3DBrenkTargetAd%26utm_medium%3D"
              "brenk_lastpage%26utm_campaign%3D" +
                  w.h.GetWorld().GetApplication().Info().identifier);
    EXPECT_TRUE(w.h.GetWorld().Prefs().HasKey(LastPageAd::kUpdateTimeKey));

    const auto file = Engine::AtomicFile::Read(w.CacheFile());
    ASSERT_TRUE(file.has_value());
    // Members in the file's order.
    const std::size_t h = file->find("\"headline\""), t = file->find("\"adText\""), d = file->find("\"destinationURL\""),
                      i = file->find("\"imageURL\""), c = file->find("\"iconURL\"");
    EXPECT_TRUE(h < t && t < d && d < i && i < c && c != std::string::npos);
    std::string error;
    // Reading the file back must give the same page, including the text that was already cut.
    EXPECT_EQ(LastPageAd::FromJson(*file, error), page);

    // The next start within two days reads it back without asking the store.
    w.pages.pageLoads = 0;
    // The first Init() has just stamped the time, so the cache is young and the counter must stay
    // at zero.
    LastPageAd::Init();
    EXPECT_EQ(w.pages.pageLoads, 0);
}

TEST(LastPageAdTest, TheFacadeStartsItOnlyWithATypeEnabledOutsideTestAdMode) {
    struct Case {
        const char* what;
        int stored;
        bool testMode;
        bool started;
    };
    const Case cases[] = {
        {"types enabled", 7, false, true},
        {"no type enabled", 0, false, false},
        {"test-ad mode", 7, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdsWorld w({.testAdMode = c.testMode});
        // The stored types have to be in place before CreateManager(), which decides there whether
        // to start the promotion.
        w.h.GetWorld().Prefs().SetInt(Brenk::ADS::Core::AdsInterop::kTypesKey, c.stored);
        Brenk::AdsManager::CreateManager();
        // The page equals the default content only once the promotion has started and found
        // nothing better, so the comparison serves as the sign of a start.
        EXPECT_EQ(w.Manager().LastPage() == LastPageAd::DefaultContent(), c.started);
    }
}

TEST(LastPageAdTest, DescriptionsAreCutOnlyAboveAHundredCharacters) {
    EXPECT_EQ(LastPageAd::CutDescription(std::string(100, 'b')), std::string(100, 'b'));
    // The limit and the cut differ: 100 letters stay whole, while 101 shrink to 95 and three dots.
    EXPECT_EQ(LastPageAd::CutDescription(std::string(101, 'b')), std::string(95, 'b') + "...");
    // A letter of two bytes across the cut is kept whole or not at all.
    const std::string umlauts = std::string(94, 'x') + "\xC3\xBC" + std::string(20, 'y');
    // The umlaut takes bytes 95 and 96, so a cut after 95 bytes would split it. It is dropped
    // whole, which leaves 94 letters and the dots.
    EXPECT_EQ(LastPageAd::CutDescription(umlauts), std::string(94, 'x') + "...");
}

}  // namespace
