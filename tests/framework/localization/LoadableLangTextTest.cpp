/*
 * Checks the path of a language text that comes from a server: a usable cache file first, else a
 * download, then the cache written a frame later, and the main language's text when the download
 * fails. A fake web client answers with scripted responses and records each request, so the tests
 * can count requests and compare addresses. Requests are answered only while the harness steps, so
 * the number of frames is part of what is tested. The last tests call LoadableLangText directly
 * for its format check and its handling of addresses.
 */
#include "engine/platform/Application.h"
#include "engine/storage/Paths.h"
#include "framework/localization/LoadableLangText.h"

#include "LocalizationFixture.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"
#include "engine/web/FakeWebClient.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationResources.h"

namespace {

using Brenk::LocalizationManager;
using Brenk::Localization::LoadableLangText;
using L = Brenk::Language;

constexpr const char* kRoot = "https://texts.test/Lang/Text";

// Texts on a (scripted) server: never an outside address.
class LoadableLangTextTest : public LocalizationFixture {
protected:
    LoadableLangTextTest() : web(&world()) {
        Brenk::FrameworkPlatform::Set(&web, nullptr);
        settings().localized_text_path = Brenk::PathInfo(kRoot, "");
        // With no language in local storage, the texts are asked for from the server and not from
        // the resources.
        settings().localized_local_storage = {};
        // The version is part of the cache file's name, so it is fixed here for CacheFile to
        // match.
        world().GetApplication().MutableInfo().version = "1.4.2";
    }
    // Repeats the loader's naming: language "english" with version 1.4.2 gives
    // "Textenglish1.4.2.t". A cache of another version has another name and is not found.
    std::filesystem::path CacheFile(const std::string& lang) const {
        return harness.GetPaths().temporaryCache / "CachedText" / ("Text" + lang + "1.4.2.t");
    }
    void WriteCache(const std::string& lang, const std::string& text) {
        std::filesystem::create_directories(CacheFile(lang).parent_path());
        // A failed ASSERT leaves only this helper, and the calling test goes on, already marked as
        // failed.
        ASSERT_TRUE(Engine::AtomicFile::Write(CacheFile(lang), text));
    }
    void Start(L lang) {
        LocalizationManager::Initialize(std::make_unique<Brenk::Localization::LocalizationResources>(), lang);
    }
    static Engine::FakeWebResponse Ok(const std::string& body) { return {Engine::WebResult::Success, 200, {}, body, 0}; }

    // Built on the World of the base fixture, which exists by then because bases are constructed
    // before members.
    Engine::FakeWebClient web;
};

TEST_F(LoadableLangTextTest, ACacheThatParsesIsUsedWithoutARequest) {
    WriteCache("english", Json("K", "cached"));
    Start(L::English);
    EXPECT_TRUE(web.Sent().empty());
    EXPECT_EQ(LocalizationManager::GetString("K"), "cached");
}

TEST_F(LoadableLangTextTest, AnEmptyCacheIsDeletedAndTheTextDownloadedThenCachedNextFrame) {
    // The file exists but holds nothing to parse. It must count as no cache and be removed at
    // once, before any frame is stepped.
    WriteCache("english", "");
    web.SetResponse(std::string(kRoot) + "english.json", Ok(Json("K", "fresh")));
    Start(L::English);
    EXPECT_FALSE(std::filesystem::exists(CacheFile("english")));
    ASSERT_EQ(web.Sent().size(), 1u);
    EXPECT_EQ(web.Sent()[0]->Url(), std::string(kRoot) + "english.json");
    // The text download has the bundle limits.
    EXPECT_FLOAT_EQ(web.Sent()[0]->TimeoutSeconds(), 30.0f);
    EXPECT_FLOAT_EQ(web.Sent()[0]->StallSeconds(), 35.0f);
    harness.Step();  // the answer arrives
    EXPECT_EQ(LocalizationManager::GetString("K"), "fresh");
    // The text is already in use while its file is still missing: the write is put off to a later
    // frame than the answer.
    EXPECT_FALSE(std::filesystem::exists(CacheFile("english")));
    harness.Step(2);  // written on the next frame
    EXPECT_EQ(Engine::AtomicFile::Read(CacheFile("english")).value_or(""), Json("K", "fresh"));
}

struct FailCase {
    const char* name;
    Engine::FakeWebResponse russian;
};

// A failed or unreadable download is not cached, and the main language's text is asked for.
TEST_F(LoadableLangTextTest, FailedDownloadsWriteNoCacheAndFallBack) {
    // The 404 case has a successful transfer and a bad status, and "<html>" arrives with status
    // 200 but does not parse. So neither the transfer result nor the status alone decides whether
    // a text is good.
    const std::vector<FailCase> cases = {
        {"404", {Engine::WebResult::Success, 404, {}, "missing", 0}},
        {"connection", {Engine::WebResult::ConnectionError, 0, {}, "", 0}},
        {"empty", Ok("")},
        {"unreadable", Ok("<html>")},
        {"timeout", {Engine::WebResult::Timeout, 0, {}, "", 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Restart() resets the framework's statics, so the client and the address are set again
        // for each case.
        Brenk::FrameworkPlatform::Set(&web, nullptr);
        settings().localized_text_path = Brenk::PathInfo(kRoot, "");
        // Each case leaves an English cache behind. Kept, it would answer the next case's fallback
        // without a request, and the count of two would be wrong.
        std::filesystem::remove_all(harness.GetPaths().temporaryCache / "CachedText");
        // The client lives through all cases and its list of requests keeps growing, so the count
        // is taken relative to this value.
        const std::size_t before = web.Sent().size();
        web.SetResponse(std::string(kRoot) + "russian.json", c.russian);
        web.SetResponse(std::string(kRoot) + "english.json", Ok(Json("K", "en")));
        Start(L::Russian);
        harness.Step(4);
        ASSERT_EQ(web.Sent().size(), before + 2);
        EXPECT_EQ(web.Sent()[before + 1]->Url(), std::string(kRoot) + "english.json");
        EXPECT_EQ(LocalizationManager::loaded_text_lang(), L::English);
        EXPECT_FALSE(std::filesystem::exists(CacheFile("russian")));
        EXPECT_TRUE(std::filesystem::exists(CacheFile("english")));
    }
}

// A newer language wins over a text still downloading.
TEST_F(LoadableLangTextTest, ANewLanguageEndsTheRunningDownload) {
    web.SetResponse(std::string(kRoot) + "english.json", Ok(Json("K", "en")));
    Start(L::Russian);  // no scripted answer: stays running
    ASSERT_EQ(web.Sent().size(), 1u);
    Languages::SetLanguage(L::English);
    harness.Step(3);
    // The Russian request is still the first in the list. It ends as aborted, so it can neither
    // replace the English text nor write a cache.
    EXPECT_EQ(web.Sent()[0]->Result(), Engine::WebResult::Aborted);
    EXPECT_EQ(LocalizationManager::loaded_text_lang(), L::English);
    EXPECT_FALSE(std::filesystem::exists(CacheFile("russian")));
}

TEST_F(LoadableLangTextTest, UnsupportedFormatsAreRefusedAndReportNothing) {
    bool called = false;
    // The refusal happens in the constructor: it logs the error, leaves the target language at
    // None and does not call back.
    LoadableLangText loader(settings().localized_text_path, Brenk::TextFormat::Obsolete,
                            [&](auto, bool, L) { called = true; }, L::English);
    EXPECT_TRUE(harness.Logs().Contains("LoadableLangText: are not supported text format Obsolete",
                                        Engine::LogLevel::Error));
    EXPECT_EQ(loader.targetLang(), L::None);
    EXPECT_FALSE(called);
}

TEST_F(LoadableLangTextTest, CacheNamesComeFromTheAddressOnly) {
    // Only the last part of the address names the file. For ".." or an empty last part there is no
    // cache path, so an address cannot lead out of the cache folder.
    EXPECT_EQ(LoadableLangText::GetCachePath("https://a.test/x/Textenglish").value(), CacheFile("english"));
    EXPECT_FALSE(LoadableLangText::GetCachePath("https://a.test/x/..").has_value());
    EXPECT_FALSE(LoadableLangText::GetCachePath("https://a.test/x/").has_value());
    EXPECT_TRUE(LoadableLangText::IsHttpsUrl("https://a.test/x"));
    EXPECT_TRUE(LoadableLangText::IsHttpsUrl("HTTPS://a.test/x"));
    EXPECT_FALSE(LoadableLangText::IsHttpsUrl("http://a.test/x"));
    EXPECT_FALSE(LoadableLangText::IsHttpsUrl("https:///x"));
    EXPECT_FALSE(LoadableLangText::IsHttpsUrl("LanguageText/Textenglish"));
}

}  // namespace
