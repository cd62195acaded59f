/*
 * Checks the store links and the app record they depend on. ConstSettings builds links from an
 * alias: on Android the alias is the application's identifier, on iOS the track id from the
 * current ApplicationInfo. That record is read from the cache folder first and then from the
 * resources, and is kept once found. The harness supplies the platform, the identifier and the
 * folders, so the tests set it up before asking for a link. Language codes, version numbers and
 * the cleaning of page text are checked with plain tables.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "framework/services/Utils.h"
#include "services/store/ApplicationInfo.h"
#include "services/store/ApplicationInfoLoader.h"
#include "services/store/ConstSettings.h"
#include "tests/framework/services/FrameworkTestSupport.h"

using Brenk::ConstSettings;
using Brenk::AppStore::ApplicationInfo;
using Brenk::AppStore::ApplicationInfoLoader;
using Engine::RuntimePlatform;

namespace {

Engine::Testing::HarnessOptions On(RuntimePlatform platform) {
    Engine::Testing::HarnessOptions o;
    o.platform.platform = platform;
    o.platform.identifier = "com.example.molari";
    return o;
}

}  // namespace

// The digits are joined and the rest dropped: "1.2.10" gives 1210, and the leading zeros of
// "0.0.7" vanish. Text without digits, or a number too large for 32 bits, gives 1; 4294967295 is
// the last that fits.
TEST(StoreLinksTest, VersionNumbersAreTheDigitsInOrder) {
    const struct {
        const char* text;
        std::uint32_t number;
    } cases[] = {
        {"", 1}, {"release", 1}, {"1.2.10", 1210}, {"release-2.0.15", 2015}, {"4294967295", 4294967295u},
        {"4294967296", 1}, {"12345678901234567890", 1}, {"0.0.7", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(ConstSettings::GetVersionNumber(c.text), c.number) << c.text;
}

TEST(StoreLinksTest, MarketLinksFollowThePlatform) {
    const struct {
        RuntimePlatform platform;
        const char* alias;
        const char* expected;
    } cases[] = {
        {RuntimePlatform::Android, "com.example.molari", "market://details?id=com.example.molari"},
        {RuntimePlatform::Editor, "com.example.molari", "market://details?id=com.example.molari"},
        {RuntimePlatform::IPhone, "123456", "https://itunes.example.com/us/app/id123456"},
        {RuntimePlatform::LinuxDesktop, "com.example.molari", ""},
        {RuntimePlatform::Android, "x", ""},
    };
    for (const auto& c : cases) {
        // The platform comes from the running harness, so each case makes its own and drops it
        // before the next.
        FrameworkTest::FrameworkHarness h(On(c.platform));
        EXPECT_EQ(ConstSettings::GetMarketURL(c.alias), c.expected) << c.alias;
    }
    // A fresh harness, since the logs of those in the loop went with them.
    FrameworkTest::FrameworkHarness h(On(RuntimePlatform::Android));
    EXPECT_EQ(ConstSettings::GetMarketURL("x"), "");
    EXPECT_TRUE(h.Logs().Contains("ConstSettings: GetMarketURL( app_alias ) is empty"));
}

TEST(StoreLinksTest, ReferralLinksEscapeTheReferrerOnceOnAndroidAndAreDynamicLinksOnIos) {
    {
        // The braces end one harness before the next begins, so the platforms do not overlap.
        FrameworkTest::FrameworkHarness h(On(RuntimePlatform::Android));
        EXPECT_EQ(ConstSettings::GetApplicationMarketURL(),
                  "market://details?id=com.example.molari&referrer=utm_source%3DOpenSelf%26utm_medium%3Dbrenk_referral");
        EXPECT_EQ(ConstSettings::GetUTMLink("com.example.other", "last_page", "promo", "winter", std::nullopt),
                  "market://details?id=com.example.other&referrer=utm_source%3Dlast_page%26utm_medium%3Dpromo"
                  "%26utm_campaign%3Dwinter");
        // Without a source the whole referrer is left out, even though a medium was given.
        EXPECT_EQ(ConstSettings::GetUTMLink("com.example.other", "", "promo", std::nullopt, std::nullopt),
                  "market://details?id=com.example.other");
        // Values are escaped before they are joined, and the joined referrer is escaped again:
        // "a&b=c" becomes a%26b%3Dc and then a%2526b%253Dc, while the separators between
        // parameters are escaped once.
        EXPECT_EQ(ConstSettings::GetUTMLink("com.example.other", "a&b=c", "", std::nullopt, std::nullopt),
                  "market://details?id=com.example.other&referrer=utm_source%3Da%2526b%253Dc")
            << "a value cannot add parameters of its own";
    }
    {
        FrameworkTest::FrameworkHarness h(On(RuntimePlatform::IPhone));
        // On iOS the track id appears three times, in the host name, in the inner link and as isi;
        // the last argument, the bundle id, becomes ibi.
        EXPECT_EQ(ConstSettings::GetUTMLink("123456", "OpenSelf", "brenk_referral", std::nullopt, "com.example.molari"),
                  "https://molari123456.links.example.com/?link=https://apps.example.com/app/apple-store/id123456"
                  "&ibi=com.example.molari&isi=123456&utm_source=OpenSelf&utm_medium=brenk_referral&efr=1");
    }
    {
        FrameworkTest::FrameworkHarness h(On(RuntimePlatform::LinuxDesktop));
        EXPECT_EQ(ConstSettings::GetApplicationMarketURL(), "");
    }
}

TEST(StoreLinksTest, OnIosTheAliasIsTheTrackIdOfTheCurrentRecordOfThisApp) {
    FrameworkTest::FrameworkHarness h(On(RuntimePlatform::IPhone));
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    Engine::Content content(h.GetWorld(), components, records);
    // Resources are read through this content, which is local to the test; the pointer is
    // therefore cleared at the end, before the object goes.
    Brenk::StaticState::SetContent(&content);
    std::filesystem::create_directories(h.GetPaths().resources);
    const auto resource = h.GetPaths().resources / "iOSAppStoreInfo.json";

    EXPECT_EQ(ConstSettings::GetApplicationAlias(), "") << "no record";
    EXPECT_EQ(ConstSettings::GetApplicationMarketURL(), "");
    EXPECT_TRUE(h.Logs().Contains("ConstSettings: GetMarketURL( app_alias ) is empty"));

    // No record was remembered, so the next call reads again.
    std::ofstream(resource) << R"({"bundleId":"com.example.molari","trackId":123456})";
    // The file's bundle id matches the harness's identifier, so its track id is accepted as the
    // alias.
    EXPECT_EQ(ConstSettings::GetApplicationAlias(), "123456");
    Brenk::StaticState::SetContent(nullptr);
}

TEST(StoreLinksTest, TheCacheFileComesBeforeTheResourcesAndAFailedReadIsLogged) {
    FrameworkTest::FrameworkHarness h(On(RuntimePlatform::Android));
    std::filesystem::create_directories(h.GetPaths().temporaryCache);
    const auto cache = h.GetPaths().temporaryCache / "AppStoreInfo.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read below.
    std::ofstream(cache) << "{not json";
    EXPECT_FALSE(ApplicationInfo::GetCurrent().has_value()) << "no content: no resources either";
    EXPECT_TRUE(h.Logs().Contains("Read AppStore Info from Cache"));

    // Opening the file again replaces the broken text. The earlier failure was not remembered, so
    // this record is found.
    std::ofstream(cache) << R"({"trackName":"Molari","ipadScreenshotUrls":["a.png","b.png"],"version":"1.2.3"})";
    const auto current = ApplicationInfo::GetCurrent();
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->name(), "Molari");
    // The first iPad screenshot serves as the image.
    EXPECT_EQ(current->imageURL(), "a.png");
    std::filesystem::remove(cache);
    // The file is gone by now, so the answer has to come from memory.
    EXPECT_TRUE(ApplicationInfo::GetCurrent().has_value()) << "once found it stays for the run";
}

// The two stores use different codes: Android takes a language code, iOS the code of a country's
// store, so Swedish is "sv" on one and "se" on the other. A name that is not known, such as
// "ChineseSimplified", falls back to English and the US store.
TEST(StoreLinksTest, StoreLanguageCodes) {
    const struct {
        const char* language;
        const char* android;
        const char* ios;
    } cases[] = {
        {"Arabic", "ar", "bh"}, {"Chinese", "zh", "hk"}, {"Czech", "cs", "cz"},   {"Greek", "el", "gr"},
        {"Japanese", "ja", "jp"}, {"Swedish", "sv", "se"}, {"Russian", "ru", "ru"}, {"English", "en", "us"},
        {"ChineseSimplified", "en", "us"}, {"Ukrainian", "en", "us"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplicationInfoLoader::GetLanguageISO2(c.language, RuntimePlatform::Android), c.android) << c.language;
        EXPECT_EQ(ApplicationInfoLoader::GetLanguageISO2(c.language, RuntimePlatform::IPhone), c.ios) << c.language;
    }
    FrameworkTest::FrameworkHarness h;
    EXPECT_EQ(ApplicationInfoLoader::GetAndroidAppInfoURL("com.example.molari", "German"),
              "https://play.example.com/store/apps/details?id=com.example.molari&hl=de");
    // The country code goes into the path here, whereas the Android link carries the language as a
    // parameter.
    EXPECT_EQ(ApplicationInfoLoader::GetiOSAppInfoURLByiTunesId("123456", "Swedish"),
              "https://itunes.example.com/se/lookup?id=123456");
}

// Numeric references are removed, not turned into their characters, so "Tom&#39;s" loses its
// apostrophe; named ones such as &amp; stay. An opening without a closing semicolon is kept as it
// stands, even after an earlier reference was dropped.
TEST(StoreLinksTest, UnencodeHtmlDropsNumericReferencesOnly) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Tom&#39;s &amp; Jerry", "Toms &amp; Jerry"},
        {"&#1;&#2;ab&#x27;c", "abc"},
        {"plain", "plain"},
        {"tail &# without end", "tail &# without end"},
        {"a&#39;b &# open", "ab &# open"},
    };
    for (const auto& c : cases) EXPECT_EQ(Brenk::Utils::UnencodeHtml(c.in), c.out) << c.in;
}

TEST(StoreLinksTest, OnIosARecordOfAnotherAppGivesNoAlias) {
    FrameworkTest::FrameworkHarness h(On(RuntimePlatform::IPhone));
    std::filesystem::create_directories(h.GetPaths().temporaryCache);
    // A readable record with a track id, but its bundle id is not this application's, so the id
    // must not be used for links.
    std::ofstream(h.GetPaths().temporaryCache / "AppStoreInfo.json") << R"({"bundleId":"com.example.other","trackId":555})";
    EXPECT_EQ(ConstSettings::GetApplicationAlias(), "");
    // The platform argument takes the place of the harness's platform; for Android the alias is
    // the identifier, and the record plays no part.
    EXPECT_EQ(ConstSettings::GetApplicationAlias(RuntimePlatform::Android), "com.example.molari");
}
