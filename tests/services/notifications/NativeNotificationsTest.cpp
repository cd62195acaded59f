#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "engine/bridge/NativeBridge.h"
#include "engine/bridge/NotificationStandIn.h"
#include "engine/bridge/ThrowingNativeBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/storage/Preferences.h"
#include "framework/services/FrameworkPlatform.h"
#include "services/notifications/NativeNotifications.h"
#include "services/notifications/NotificationBuilder.h"
#include "tests/framework/services/FrameworkTestSupport.h"

using Brenk::NativeNotifications;
using Brenk::NotificationBuilder;

namespace {

Engine::Testing::HarnessOptions On(Engine::RuntimePlatform platform) {
    Engine::Testing::HarnessOptions o;
    o.platform.platform = platform;
    // A device language other than English lets a test tell a text chosen by language from one
    // chosen by the English fallback.
    o.platform.systemLanguage = "Russian";
    return o;
}

constexpr std::string_view kPlugin = NativeNotifications::kClassName;

class NativeNotificationsTest : public ::testing::Test {
protected:
    explicit NativeNotificationsTest(Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android)
        : h(On(platform)) {
        plugin = &bridge.AddStandIn(std::make_unique<Engine::NotificationStandIn>(Engine::NotificationStandInDef{}));
        Brenk::FrameworkPlatform::SetNative(&bridge, nullptr);
        // The clock reads nowMillis at the time of the call, so a test moves time by assigning to
        // that field.
        NativeNotifications::SetClock([this] { return nowMillis; });
    }
    // The registered pointer refers to a member of the fixture, so it is cleared here, before the
    // members are destroyed.
    ~NativeNotificationsTest() override { Brenk::FrameworkPlatform::SetNative(nullptr, nullptr); }

    std::size_t Calls(std::string_view method) const { return bridge.CallCount(kPlugin, method); }

    NotificationBuilder& MakeBuilder(std::int32_t id, std::int64_t repeatRate) {
        auto& b = h.GetWorld().CreateObject("reminder").AddComponent<NotificationBuilder>();
        // Keeps the component from building by itself, so that the calls counted come from the
        // test's own Build().
        b.awakeBuild = false;
        b.info.id = id;
        b.info.repeatRate = repeatRate;
        // Minutes after midnight: 600 is 10:00.
        b.info.targetTime = 600;
        // German stands first and English last, so falling back to English and falling back to the
        // first entry give different texts.
        b.localizedText = {{"German", "Hallo", "Komm"}, {"Russian", "Привет", "Приходи"}, {"English", "Hi", "Come"}};
        return b;
    }

    FrameworkTest::FrameworkHarness h;
    Engine::NativeBridge bridge;
    Engine::NotificationStandIn* plugin = nullptr;
    std::int64_t nowMillis = 1'800'000'000'000;
};

// Same fixture and same working plugin on another platform, so a missing call can be put down to
// the platform alone.
class NativeNotificationsOffAndroidTest : public NativeNotificationsTest {
protected:
    NativeNotificationsOffAndroidTest() : NativeNotificationsTest(Engine::RuntimePlatform::LinuxDesktop) {}
};

}  // namespace

TEST_F(NativeNotificationsTest, TheJsonHasTheTwelveMembersInOrderWithTheirDefaults) {
    NativeNotifications::Builder b;
    // Compares the whole string, so a change in member order, in a name or in a default fails
    // here. The id of -1 stands for one not yet drawn, and targetTime 0 for one not yet set.
    EXPECT_EQ(b.ToJson(),
              R"({"id":-1,"title":"","message":"","targetTime":0,"repeatRate":0,"intentInfo":"","sound":1,)"
              R"("visibleIcon":1,"url":"","backgroundName":"brenk_style_1","smallIconName":"ic_notify_small_gamepad",)"
              R"("styleName":"brenk_notification_default"})");
}

TEST_F(NativeNotificationsTest, TitleAndMessageDrawAnIdInRangeAndDelaysCountFromTheClock) {
    // The id is drawn at random, so one draw would prove little; both ends, 50 and 1499, are
    // allowed.
    for (int i = 0; i < 200; ++i) {
        NativeNotifications::Builder b("t", "m");
        EXPECT_GE(b.id, 50);
        EXPECT_LE(b.id, 1499);
    }
    // With the clock at zero the target is the delay alone: 10 seconds become 10000 milliseconds.
    // The date below shows that an absolute time is stored in the same unit.
    nowMillis = 0;
    EXPECT_EQ(NativeNotifications::Builder().DelaySeconds(10).targetTime, 10000);
    const auto date = std::chrono::system_clock::time_point(std::chrono::milliseconds(1234567));
    EXPECT_EQ(NativeNotifications::Builder().TargetTime(date).targetTime, 1234567);
}

TEST_F(NativeNotificationsTest, TheFirstBuildCancelsObsoleteOnceThenInitialisesAndTheStandInAcceptsIt) {
    NativeNotifications::Builder first("Hi", "Come");
    first.DelaySeconds(60).Build();
    // The order matters here: the clean-up of obsolete notifications comes before the first one is
    // handed over, and the second build adds one call, not two.
    ASSERT_EQ(bridge.Calls().size(), 2u);
    EXPECT_EQ(bridge.Calls()[0].method, "cancelObsoleteNotifications");
    EXPECT_EQ(bridge.Calls()[1].method, "initNotification");
    ASSERT_EQ(plugin->Saved().size(), 1u);
    EXPECT_EQ(plugin->Saved()[0].id, first.id);
    EXPECT_EQ(plugin->Saved()[0].styleName, "brenk_notification_default");

    NativeNotifications::Builder second;
    second.DelaySeconds(60).Build();
    EXPECT_EQ(Calls("cancelObsoleteNotifications"), 1u);
    EXPECT_EQ(Calls("initNotification"), 2u);
    EXPECT_GE(second.id, 50) << "an id of -1 is drawn at build time";
}

// DelaySeconds is left out on purpose, so targetTime keeps its default of 0 and the build stops
// before the bridge.
TEST_F(NativeNotificationsTest, ABuilderWithoutTargetTimeIsRefused) {
    NativeNotifications::Builder b("Hi", "Come");
    b.Build();
    EXPECT_EQ(Calls("initNotification"), 0u);
    EXPECT_TRUE(h.Logs().Contains("NativeNotifications: Unable to build a notification without target time."));
}

TEST_F(NativeNotificationsTest, OneFailureSwitchesTheBridgeOffForTheRun) {
    Engine::ThrowingNativeBridge throwing;
    Brenk::FrameworkPlatform::SetNative(&throwing, nullptr);
    NativeNotifications::Builder b("Hi", "Come");
    // The first call of a build is the clean-up, so that is the method named in the log. Its
    // failure is caught and remembered, and ValidClass() turns false.
    b.DelaySeconds(60).Build();
    EXPECT_FALSE(NativeNotifications::ValidClass());
    EXPECT_TRUE(h.Logs().Contains("NativeNotifications: Exeption in method cancelObsoleteNotifications with 1 args"));

    // A working bridge is put back to show that the failure is remembered apart from the bridge:
    // neither a build nor a query reaches the new one.
    Brenk::FrameworkPlatform::SetNative(&bridge, nullptr);
    b.Build();
    EXPECT_FALSE(NativeNotifications::GetAllNotifications().has_value());
    EXPECT_TRUE(bridge.Calls().empty());
}

TEST_F(NativeNotificationsTest, AMissingPluginClassIsLoggedOnce) {
    Engine::NativeBridge empty;
    Brenk::FrameworkPlatform::SetNative(&empty, nullptr);
    EXPECT_FALSE(NativeNotifications::GetAllNotifications().has_value());
    EXPECT_TRUE(h.Logs().Contains("NativeNotifications: com.zaduzozozazu.notification.Notification class not found"));
    EXPECT_FALSE(NativeNotifications::ValidClass());
}

TEST_F(NativeNotificationsOffAndroidTest, NoNativeMethodIsCalled) {
    NativeNotifications::Builder b("Hi", "Come");
    b.DelaySeconds(60).Build();
    EXPECT_FALSE(NativeNotifications::GetAllNotifications().has_value());
    EXPECT_TRUE(bridge.Calls().empty());
    // Skipping the calls off Android is not counted as a failure, so the class stays valid.
    EXPECT_TRUE(NativeNotifications::ValidClass());
}

TEST_F(NativeNotificationsTest, TheComponentBuildsThreeSecondsAfterCreationForTenOClockTomorrowInTheDeviceLanguage) {
    auto& b = h.GetWorld().CreateObject("reminder").AddComponent<NotificationBuilder>();
    b.info.targetTime = 600;
    b.localizedText = {{"English", "Hi", "Come"}, {"Russian", "Привет", "Приходи"}};
    h.Step();
    b.info.targetTime = 600;  // the authored minutes; Build turns them into a time
    // 2.5 seconds after creation is still short of the three-second wait; the further second below
    // takes it past.
    h.StepSeconds(2.5f);
    EXPECT_EQ(Calls("initNotification"), 0u);
    h.StepSeconds(1.0f);
    ASSERT_EQ(plugin->Saved().size(), 1u);
    EXPECT_EQ(plugin->Saved()[0].title, "Привет");

    // The clock and the target are in milliseconds, while localtime_r takes seconds. Both are
    // compared in local time because ten o'clock means the device's own ten o'clock.
    std::time_t now = static_cast<std::time_t>(nowMillis / 1000);
    std::tm today{};
    localtime_r(&now, &today);
    const std::time_t target = static_cast<std::time_t>(plugin->Saved()[0].targetTime / 1000);
    std::tm shown{};
    localtime_r(&target, &shown);
    EXPECT_EQ(shown.tm_hour, 10);
    EXPECT_EQ(shown.tm_min, 0);
    // The remainder handles New Year: on the last day of a common year tm_yday is 364, and (364 +
    // 1) % 365 gives 0, the first of January. tm_year counts from 1900, itself divisible by four,
    // so the leap test works on it directly.
    EXPECT_EQ(shown.tm_yday, (today.tm_yday + 1) % (today.tm_year % 4 == 0 ? 366 : 365));
}

TEST_F(NativeNotificationsTest, TextChoiceFallsBackToEnglishThenTheFirst) {
    auto& b = MakeBuilder(100, 0);
    EXPECT_EQ(b.SelectText("Russian")->title, "Привет");
    EXPECT_EQ(b.SelectText("Polish")->title, "Hi");
    b.localizedText = {{"German", "Hallo", "Komm"}, {"French", "Salut", "Viens"}};
    EXPECT_EQ(b.SelectText("Polish")->title, "Hallo");
    // With no texts at all there is nothing to fall back to: SelectText gives null, and Build must
    // log and stop before the bridge.
    b.localizedText.clear();
    EXPECT_EQ(b.SelectText("Polish"), nullptr);
    b.Build();
    EXPECT_TRUE(h.Logs().Contains("NotificationBuilder: localized text for not found."));
    EXPECT_EQ(Calls("initNotification"), 0u);
}

// For a repeating reminder the first build stores a preference named after the id, and later
// builds with that id stop there. A repeat rate of 0 bypasses the guard, so the count goes from 1
// to 3.
TEST_F(NativeNotificationsTest, ARepeatingNotificationIsBuiltOncePerIdAcrossRunsAndAOnceOnlyOneEveryTime) {
    MakeBuilder(300, 86'400'000).Build();
    MakeBuilder(300, 86'400'000).Build();
    EXPECT_EQ(Calls("initNotification"), 1u);
    EXPECT_EQ(h.GetWorld().Prefs().GetString("BuildNotify_300"), "1");

    MakeBuilder(301, 0).Build();
    MakeBuilder(301, 0).Build();
    EXPECT_EQ(Calls("initNotification"), 3u);
}

TEST_F(NativeNotificationsTest, ARepeatingNotificationWithADrawnIdKeepsItsIdSoTheGuardHoldsNextRun) {
    auto& first = MakeBuilder(-1, 86'400'000);
    first.Build();
    // The drawn id is written back into info, so the component now holds a number from 50 upwards
    // in place of -1.
    const std::int32_t drawn = first.info.id;
    ASSERT_GE(drawn, 50);
    // The next run makes the component anew from the scene, with -1 again.
    MakeBuilder(-1, 86'400'000).Build();
    // The second component knows nothing but -1, yet no further call is made: the guard has to
    // find the id drawn earlier and not draw a new one.
    EXPECT_EQ(Calls("initNotification"), 1u);
    EXPECT_TRUE(h.GetWorld().Prefs().HasKey("BuildNotify_" + std::to_string(drawn)));
}
