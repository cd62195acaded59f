/*
 * Checks how a store page is fetched and read, with scripted answers in place of the network. A
 * test sets the answer for an address, starts a load and steps the world, after which the callback
 * holds either a record or nothing. Failed, empty and unreadable pages must still call back
 * exactly once, while a loader that has been destroyed must stay silent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/web/FakeWebClient.h"
#include "framework/services/FrameworkPlatform.h"
#include "services/store/AccountInfo.h"
#include "services/store/ApplicationInfoLoader.h"
#include "tests/framework/services/FrameworkTestSupport.h"

using namespace Brenk::AppStore;
using Engine::RuntimePlatform;

namespace {

constexpr const char* kUrl = "https://play.example.com/store/apps/details?id=com.example.molari&hl=en";

class ApplicationInfoLoaderTest : public ::testing::Test {
protected:
    // The web client is built on the harness's world, so h has to stay declared before web.
    ApplicationInfoLoaderTest() : web(&h.GetWorld()) { Brenk::FrameworkPlatform::Set(&web, nullptr); }
    ~ApplicationInfoLoaderTest() override { Brenk::FrameworkPlatform::Set(nullptr, nullptr); }

    // Answers are looked up by address, so a load of another address does not get this one.
    void Answer(std::string body, long code = 200) { web.SetResponse(kUrl, {.code = code, .body = std::move(body)}); }

    FrameworkTest::FrameworkHarness h;
    Engine::FakeWebClient web;
    int calls = 0;
    std::optional<ApplicationInfo> got;
    // Keeps a count beside the value, because an empty result alone would not tell "answered with
    // nothing" from "not answered".
    ApplicationInfoLoader::OnLoaded record = [this](const std::optional<ApplicationInfo>& info) {
        ++calls;
        got = info;
    };
};

}  // namespace

TEST_F(ApplicationInfoLoaderTest, APageIsReadWithTheDesktopUserAgent) {
    Answer("x<img src=\"icon.png\"><div>>Current Version<</div><span>2.0.1</span>");
    ApplicationInfoLoader loader(RuntimePlatform::Android, record);
    loader.LoadAppInfo(kUrl);
    h.Step(2);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->version, "2.0.1");
    EXPECT_EQ(loader.info->iconURL(), "icon.png");
    ASSERT_EQ(web.Sent().size(), 1u);
    EXPECT_EQ(web.Sent()[0]->RequestHeader("User-Agent"), ApplicationInfoLoader::kUserAgent);
}

TEST_F(ApplicationInfoLoaderTest, ErrorsAndEmptyPagesAnswerNone) {
    const struct {
        long code;
        const char* body;
        const char* log;
    } cases[] = {
        {503, "busy", "Load Application Page error:"},
        {200, "", "Application info loaded empty data"},
    };
    for (const auto& c : cases) {
        calls = 0;
        // Starts with a value so that the empty result below must have come from the callback.
        got = ApplicationInfo{};
        Answer(c.body, c.code);
        ApplicationInfoLoader loader(RuntimePlatform::Android, record);
        loader.LoadAppInfo(kUrl);
        h.Step(2);
        EXPECT_EQ(calls, 1) << c.log;
        EXPECT_FALSE(got.has_value()) << c.log;
        EXPECT_TRUE(h.Logs().Contains(c.log));
    }
}

TEST_F(ApplicationInfoLoaderTest, APageWithoutTheIconMarkerIsKeptAsideInTheCacheFolder) {
    Answer("nothing to read");
    ApplicationInfoLoader loader(RuntimePlatform::Android, record);
    loader.LoadAppInfo(kUrl);
    h.Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(got.has_value());
    // The page is saved for later inspection, though the caller hears just that nothing was found.
    EXPECT_TRUE(std::filesystem::exists(h.GetPaths().temporaryCache / ApplicationInfoLoader::kDumpFile));
}

TEST_F(ApplicationInfoLoaderTest, ADroppedLoaderAbortsItsRequestAndNeverCallsBack) {
    auto loader = std::make_unique<ApplicationInfoLoader>(RuntimePlatform::Android, record);
    // The handle is kept by the test, so the request's result can still be read once the loader is
    // gone.
    auto request = loader->LoadAppInfo(kUrl);  // no scripted answer: stays running
    loader.reset();
    h.Step(2);
    EXPECT_EQ(request->Result(), Engine::WebResult::Aborted);
    EXPECT_EQ(calls, 0);
}

TEST_F(ApplicationInfoLoaderTest, TheMostImportantAppIsTheFirstOnTheDeveloperPage) {
    // The loader is given a relative path; this full address, with the store host in front and the
    // language added at the end, is what it must ask for.
    web.SetResponse("https://play.example.com/store/apps/dev?id=4242&hl=en",
                    {.body = "x<a href=\"/store/apps/details?id=com.example.first\">"});
    std::optional<std::string> app;
    int answers = 0;
    AccountInfo account(RuntimePlatform::Android, [&](const std::optional<std::string>& id) {
        ++answers;
        app = id;
    });
    account.LoadMostImportantApp("store/apps/dev?id=4242");
    h.Step(2);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(app, "com.example.first");
}
