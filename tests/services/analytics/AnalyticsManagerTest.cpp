/*
 * Follows events from AnalyticsManager through AnalyticsSdkSink to an SDK that keeps them in
 * memory, and checks what is sent, renamed, refused or left out. Nothing reaches the SDK until the
 * sink has subscribed; from then on Log() delivers at once, the start event goes out with the next
 * frame, and each scene load adds a screen view. Most tests compare counts before and after an
 * action, because events such as StartApplication share the same record. The conversion tests call
 * the sink and the field formatter directly, without a world.
 */
#include "AnalyticsTestSupport.h"

#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsSdkSink.h"

using namespace Brenk;
using AnalyticsLog::AnalyticsSdkSink;
using AnalyticsTest::Long;
using AnalyticsTest::On;
using AnalyticsTest::Text;
using Engine::RuntimePlatform;

namespace {

// Loads InitScene before anything subscribes, so it leaves no screen view in the record. The
// scenes are registered with empty builders because only their names matter here.
class AnalyticsManagerTest : public ::testing::Test {
protected:
    explicit AnalyticsManagerTest(RuntimePlatform platform = RuntimePlatform::Android) : h(On(platform)) {
        for (const char* name : {"InitScene", "main_menu", "None"})
            h.GetWorld().Scenes().RegisterScene(name, [](Engine::World&, Engine::Scene&) {});
        h.GetWorld().Scenes().LoadScene("InitScene");
    }
    void Subscribe() { AnalyticsSdkSink::Subscribe(); }

    // Declared before the SDK and so destroyed after it: the recorder detaches itself while the
    // framework still exists.
    FrameworkTest::FrameworkHarness h;
    AnalyticsTest::RecordedSdk sdk;
};

// Same fixture on a desktop platform, which has to be chosen when the harness is built.
class DesktopAnalyticsTest : public AnalyticsManagerTest {
protected:
    DesktopAnalyticsTest() : AnalyticsManagerTest(RuntimePlatform::LinuxDesktop) {}
};

}  // namespace

TEST_F(AnalyticsManagerTest, StartApplicationGoesOutOnTheFrameAfterTheFirstUse) {
    Subscribe();
    EXPECT_EQ(sdk.Count(), 0u);
    h.Step();
    ASSERT_EQ(sdk.Count(), 1u);
    EXPECT_EQ(sdk.Last().name, "StartApplication");
    EXPECT_TRUE(sdk.Last().parameters.empty());
    AnalyticsSdkSink::Subscribe();  // a second subscription adds nothing
    h.Step(3);
    EXPECT_EQ(sdk.Count(), 1u);
}

TEST_F(AnalyticsManagerTest, EventNamesNeedOneToFortyCharacters) {
    Subscribe();
    struct Case {
        std::string name;
        bool sent;
    };
    // The last row has 40 characters but 41 bytes in UTF-8, so it passes only if the length is
    // counted in characters.
    const Case cases[] = {
        {"", false},
        {std::string(40, 'e'), true},
        {std::string(41, 'e'), false},
        {"ÿ" + std::string(39, 'e'), true},  // characters, not bytes
    };
    for (const auto& c : cases) {
        // Taken anew for every row, so that each name is judged by its own event or its own single
        // error.
        const std::size_t before = sdk.Count();
        const std::size_t errors = h.Logs().Count(Engine::LogLevel::Error);
        AnalyticsManager::Log(c.name);
        EXPECT_EQ(sdk.Count() - before, c.sent ? 1u : 0u) << c.name.size();
        EXPECT_EQ(h.Logs().Count(Engine::LogLevel::Error) - errors, c.sent ? 0u : 1u) << c.name.size();
    }
    EXPECT_TRUE(h.Logs().Contains("Analytics ► Invalid parameter name: Param names can be 1..40 characters long!",
                                  Engine::LogLevel::Error));
}

TEST_F(AnalyticsManagerTest, EachActiveSceneBecomesOneScreenViewAndNoneIsSkipped) {
    Subscribe();
    h.Step();
    // Includes the StartApplication event sent by the step above.
    const std::size_t start = sdk.Count();

    h.GetWorld().Scenes().LoadScene("main_menu");
    ASSERT_EQ(sdk.Count(), start + 1);
    const auto& view = sdk.Last();
    EXPECT_EQ(view.name, "screen_view");
    ASSERT_EQ(view.parameters.size(), 2u);
    EXPECT_EQ(view.parameters[0].name, "screen_name");
    EXPECT_EQ(Text(view.parameters[0]), "main_menu");
    EXPECT_EQ(view.parameters[1].name, "screen_class");
    EXPECT_EQ(Text(view.parameters[1]), "game.scene");

    // A scene named "None" loads like the others but sends no screen view.
    h.GetWorld().Scenes().LoadScene("None");
    EXPECT_EQ(sdk.Count(), start + 1);

    // A game mode of 2 is appended to the scene's name, which gives "main_menu_2".
    AnalyticsManager::game_mode = 2;
    h.GetWorld().Scenes().LoadScene("main_menu");
    ASSERT_EQ(sdk.Count(), start + 2);
    EXPECT_EQ(Text(sdk.Last().parameters[0]), "main_menu_2");
}

TEST_F(AnalyticsManagerTest, ScreenViewHandlersMayRenameOrSilenceTheScreen) {
    Subscribe();
    h.Step();
    // The name is passed by reference and the handler edits it in place. Leaving it empty
    // suppresses the event, as InitScene shows below.
    const auto rename = AnalyticsManager::ScreenViewHandler::From([](std::string& name, Engine::Scene*) {
        name = name == "main_menu" ? "menu" : "";
    });
    AnalyticsManager::AddOnScreenViewLog(rename);
    const std::size_t start = sdk.Count();
    h.GetWorld().Scenes().LoadScene("main_menu");
    ASSERT_EQ(sdk.Count(), start + 1);
    EXPECT_EQ(Text(sdk.Last().parameters[0]), "menu");
    h.GetWorld().Scenes().LoadScene("InitScene");
    EXPECT_EQ(sdk.Count(), start + 1);
}

TEST_F(AnalyticsManagerTest, FieldsReachTheSdkInInsertionOrderAndTyped) {
    Subscribe();
    AnalyticsFields fields;
    fields.Set("zeta", std::int32_t{7})
        .Set("alpha", std::string("  padded  "))
        .Set("big", std::int64_t{5'000'000'000})
        .Set("ratio", 0.25f)
        .Set("none", std::monostate{})
        .Set("zeta", std::int32_t{8});  // replaces in place
    // No frame has been stepped since subscribing, so StartApplication is still waiting and this
    // event is the only one recorded.
    AnalyticsManager::Log("level_done", fields);
    ASSERT_EQ(sdk.Count(), 1u);
    const auto& p = sdk.Last().parameters;
    // Six calls to Set leave five fields, because the second "zeta" took over the first one's
    // place and only changed its value to 8.
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].name, "zeta");
    EXPECT_EQ(Long(p[0]), 8);
    EXPECT_EQ(p[1].name, "alpha");
    EXPECT_EQ(Text(p[1]), "padded");
    // Beyond 32 bits the value still goes out whole, and the event with it.
    EXPECT_EQ(Long(p[2]), 5'000'000'000);
    // A float arrives as a double. 0.25 is exact in both types, so the comparison needs no
    // tolerance.
    ASSERT_TRUE(std::holds_alternative<double>(p[3].value));
    EXPECT_DOUBLE_EQ(std::get<double>(p[3].value), 0.25);
    // A field without a value is sent as the integer 0, not left out.
    EXPECT_EQ(Long(p[4]), 0);

    AnalyticsManager::Log(AnalyticsEvents::DownloadFromServer, "asset_bundle", std::string("Change server"));
    EXPECT_EQ(sdk.Last().name, "DownloadFromServer");
    ASSERT_EQ(sdk.Last().parameters.size(), 1u);
    EXPECT_EQ(sdk.Last().parameters[0].name, "asset_bundle");
    EXPECT_EQ(Text(sdk.Last().parameters[0]), "Change server");

    // The screen event's further fields follow the screen name and class.
    AnalyticsFields screen{{"extra", std::int32_t{1}}, {"message", std::string("shop")}};
    AnalyticsManager::Log("LogScreen", screen);
    const auto& s = sdk.Last().parameters;
    ASSERT_EQ(s.size(), 3u);
    // The "message" field supplies the screen's name and is not repeated as a parameter; "extra"
    // comes third, after the class.
    EXPECT_EQ(Text(s[0]), "shop");
    EXPECT_EQ(s[2].name, "extra");
    // A screen event without fields sends nothing; the application events never carry any.
    const std::size_t before = sdk.Count();
    AnalyticsManager::Log("LogScreen");
    EXPECT_EQ(sdk.Count(), before);
    AnalyticsManager::Log("CloseApplication", fields);
    // The same fields went out with "level_done", but for this event they are dropped.
    EXPECT_TRUE(sdk.Last().parameters.empty());
}

TEST(AnalyticsSinkConversion, ValuesBecomeSdkParameters) {
    // Makes 150 characters. Trimming comes before the cut to 100: 147 letters remain and 100 of
    // them are kept. Cutting first would leave only 97.
    const std::string blanks = "   " + std::string(147, 'x');
    const auto text = AnalyticsSdkSink::Convert("t", blanks);
    EXPECT_EQ(AnalyticsTest::Text(text), std::string(100, 'x'));
    EXPECT_EQ(AnalyticsTest::Long(AnalyticsSdkSink::Convert("n", std::monostate{})), 0);
    EXPECT_EQ(AnalyticsTest::Long(AnalyticsSdkSink::Convert("i", std::numeric_limits<std::int32_t>::min())),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(AnalyticsTest::Long(AnalyticsSdkSink::Convert("l", std::numeric_limits<std::int64_t>::max())),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_DOUBLE_EQ(std::get<double>(AnalyticsSdkSink::Convert("d", 1.5).value), 1.5);
    // A cut never splits a character.
    const auto wide = AnalyticsSdkSink::Convert("w", std::string(99, 'a') + "éé");
    // The result has 100 characters in 101 bytes, so the limit counts characters and the second é
    // is dropped whole.
    EXPECT_EQ(AnalyticsTest::Text(wide), std::string(99, 'a') + "é");
}

TEST(AnalyticsFieldsText, JoinsFieldsInOrder) {
    AnalyticsFields fields{{"a", std::int32_t{1}}, {"b", std::string("x")}};
    EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(&fields), "a:1;b:x");
    fields.Set("c", 2.5).Set("d", std::monostate{});
    // As text a missing value becomes an empty string after the colon, unlike the 0 that the SDK
    // receives. A null pointer gives an empty text.
    EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(&fields), "a:1;b:x;c:2.5;d:");
    EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(nullptr), "");
}

TEST_F(AnalyticsManagerTest, AThrowingSubscriberIsLoggedAndTheOthersStillHearTheEvent) {
    int heard = 0;
    const auto throwing = AnalyticsManager::EventHandler::From(
        [](const std::string&, const AnalyticsFields*) { throw std::runtime_error("subscriber broke"); });
    const auto counting =
        AnalyticsManager::EventHandler::From([&heard](const std::string&, const AnalyticsFields*) { ++heard; });
    // Added first, so that its exception comes before the counting handler has had its turn.
    AnalyticsManager::AddOnLogEvent(throwing);
    AnalyticsManager::AddOnLogEvent(counting);
    EXPECT_NO_THROW(AnalyticsManager::Log("tap"));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(h.Logs().Contains("subscriber broke"));
    // Removal needs the same handler that was added, which is why it is kept in a variable.
    EXPECT_TRUE(AnalyticsManager::RemoveOnLogEvent(counting));
    AnalyticsManager::Log("tap");
    EXPECT_EQ(heard, 1);
}

TEST_F(DesktopAnalyticsTest, NoFrameworkEventReachesTheSinkOnTheDesktop) {
    Subscribe();
    h.Step();
    h.GetWorld().Scenes().LoadScene("main_menu");
    AnalyticsManager::Log("tap");
    // The same steps would give a start event, a screen view and "tap" on Android, so the empty
    // record shows that the platform alone holds them back.
    EXPECT_EQ(sdk.Count(), 0u);
}
