/*
 * Runs StorePages against canned web answers and against the shipped records. The fixture puts a
 * fake web client into the shared FrameworkPlatform; a test registers an answer for each address,
 * starts a request and steps the harness, after which the callback has filled its local variables.
 * The last test needs no web answers: it builds a Content over a copy of the game's resources and
 * asks for the current app.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/web/FakeWebClient.h"
#include "framework/services/FrameworkPlatform.h"
#include "services/store/StorePages.h"
#include "tests/framework/services/FrameworkTestSupport.h"

using Brenk::StoreAppInfo;
using Brenk::AppStore::StorePages;

namespace {

Engine::Testing::HarnessOptions Android() { return Engine::Testing::HarnessOptions::On(Engine::RuntimePlatform::Android); }

class StorePagesTest : public ::testing::Test {
protected:
    // web is built from the World inside h, so h must stay declared before it.
    StorePagesTest() : h(Android()), web(&h.GetWorld()) { Brenk::FrameworkPlatform::Set(&web, nullptr); }
    // This body runs before the members are destroyed, so the shared platform lets go of web while
    // it still exists.
    ~StorePagesTest() override { Brenk::FrameworkPlatform::Set(nullptr, nullptr); }

    FrameworkTest::FrameworkHarness h;
    Engine::FakeWebClient web;
    StorePages pages;
};

}  // namespace

TEST_F(StorePagesTest, TheMostImportantAppAndItsPageReachThePromotion) {
    // The requested address is the account id placed after the host, plus the language, which is
    // why the id passed below has no leading slash.
    web.SetResponse("https://play.example.com/store/apps/dev?id=4242&hl=en",
                    {.body = "x<a href=\"/store/apps/details?id=com.example.first\">"});
    // The language name Russian turns into hl=ru in the address, while the developer page above is
    // asked for in English.
    web.SetResponse("https://play.example.com/store/apps/details?id=com.example.first&hl=ru",
                    {.body = "x<img src=\"icon.png\"><h1 itemprop=\"name\"><span>First</span>"});
    std::string app = "unset";
    pages.LoadMostImportantApp("store/apps/dev?id=4242", [&](std::string id) { app = std::move(id); });
    h.Step(2);
    EXPECT_EQ(app, "com.example.first");

    std::optional<StoreAppInfo> got;
    int answers = 0;
    pages.LoadApplicationInfo(StoreAppInfo{.bundleId = app}, "Russian", [&](std::optional<StoreAppInfo> info) {
        ++answers;
        got = std::move(info);
    });
    // The callback writes to locals by reference, so the steps must finish before the results are
    // read. The counter would show a second call.
    h.Step(2);
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->name, "First");
    EXPECT_EQ(got->iconURL, "icon.png");
    EXPECT_EQ(got->bundleId, "com.example.first") << "the asked id is kept";
}

TEST_F(StorePagesTest, FailuresAnswerNothingOnce) {
    web.SetResponse("https://play.example.com/store/apps/dev?id=1&hl=en", {.code = 404});
    web.SetResponse("https://play.example.com/store/apps/details?id=com.example.gone&hl=en", {.code = 404});
    // The start value tells a callback that has not run from one that delivered an empty id, which
    // is the answer to a failed lookup.
    std::string app = "unset";
    int answers = 0;
    pages.LoadMostImportantApp("store/apps/dev?id=1", [&](std::string id) {
        ++answers;
        app = std::move(id);
    });
    pages.LoadApplicationInfo(StoreAppInfo{.bundleId = "com.example.gone"}, "English",
                              [&](std::optional<StoreAppInfo> info) {
                                  ++answers;
                                  EXPECT_FALSE(info.has_value());
                              });
    h.Step(3);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(app, "");
}

// The shipped records of the running app, with their placeholder ids.
TEST(StorePagesResourcesTest, TheShippedRecordsNameThisApp) {
    for (auto platform : {Engine::RuntimePlatform::Android, Engine::RuntimePlatform::IPhone}) {
        Engine::Testing::HarnessOptions o;
        o.platform.platform = platform;
        o.platform.identifier = "com.quenbykids.molari";
        FrameworkTest::FrameworkHarness h(o);
        // The records must be in the harness's resource folder before GetCurrent looks for them;
        // the recursive option brings the subfolders along.
        std::filesystem::copy(GAME_RESOURCES, h.GetPaths().resources, std::filesystem::copy_options::recursive);
        Engine::ComponentRegistry components;
        Engine::RecordRegistry records;
        Engine::Content content(h.GetWorld(), components, records);
        // StorePages takes no Content in its constructor, so it is supplied through the static
        // state before GetCurrent is called.
        Brenk::StaticState::SetContent(&content);
        StorePages pages;
        const auto current = pages.GetCurrent();
        ASSERT_TRUE(current.has_value());
        EXPECT_EQ(current->bundleId, "com.quenbykids.molari");
        EXPECT_FALSE(current->accountId.empty());
        Brenk::StaticState::SetContent(nullptr);
    }
}
