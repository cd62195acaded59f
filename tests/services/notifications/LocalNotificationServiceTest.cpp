#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/bridge/DeviceNotificationStandIn.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/bridge/ThrowingNativeBridge.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "services/notifications/AndroidLocalNotificationService.h"
#include "services/notifications/LocalNotificationManager.h"
#include "services/notifications/NotificationTypes.h"
#include "tests/framework/services/FrameworkTestSupport.h"

using namespace QuenbyKids::Molari::Core::Services;

namespace {

class LocalNotificationServiceTest : public ::testing::Test {
protected:
    LocalNotificationServiceTest() { device = &bridge.AddStandIn(std::make_unique<Engine::DeviceNotificationStandIn>()); }

    Engine::Preferences& Prefs() { return h.GetWorld().Prefs(); }

    FrameworkTest::FrameworkHarness h;
    Engine::NativeBridge bridge;
    Engine::DeviceNotificationStandIn* device = nullptr;
};

// Counts what reaches the service; nothing else.
class CountingService final : public ILocalNotificationService {
public:
    bool Init() override { return true; }
    void CancelAllNotifications() override { ++cancelAll; }
    void ScheduleNotification(const LocalNotification& n) override { scheduled.push_back(n); }
    void CancelNotification(const LocalNotification&) override {}
    void SaveNotifications() override {}
    int cancelAll = 0;
    std::vector<LocalNotification> scheduled;
};

}  // namespace

TEST_F(LocalNotificationServiceTest, InitCancelsStoredIdsSkippingZeroAndNonNumbersThenDropsTheKey) {
    // Zero is skipped. In the second list " 6" fails because of its leading space, "x" and the
    // empty entry are no numbers, and 99999999999 exceeds 32 bits, while the negative -3 is a
    // valid id. A bad entry does not stop those after it.
    const struct {
        const char* stored;
        std::vector<std::int32_t> cancelled;
    } cases[] = {
        {"12,0,7", {12, 7}},
        {"5, 6,x,,-3,99999999999,8", {5, -3, 8}},
        {"", {}},
    };
    for (const auto& c : cases) {
        Engine::DeviceNotificationStandIn& fresh = bridge.AddStandIn(std::make_unique<Engine::DeviceNotificationStandIn>());
        Prefs().SetString(AndroidLocalNotificationService::PENDING_NOTIFICATIONS, c.stored);
        AndroidLocalNotificationService service(Prefs(), &bridge);
        EXPECT_TRUE(service.Init());
        EXPECT_EQ(fresh.Cancelled(), c.cancelled) << c.stored;
        // The key is removed even if it held nothing usable, so the next start does not repeat the
        // work.
        EXPECT_FALSE(Prefs().HasKey(AndroidLocalNotificationService::PENDING_NOTIFICATIONS)) << c.stored;
    }
}

TEST_F(LocalNotificationServiceTest, WithoutStoredIdsNothingIsCancelled) {
    AndroidLocalNotificationService service(Prefs(), &bridge);
    EXPECT_TRUE(service.Init());
    EXPECT_TRUE(device->Cancelled().empty());
}

TEST_F(LocalNotificationServiceTest, AFailingPluginIsLoggedAndTheKeyIsStillConsumed) {
    // This bridge throws on use, as a broken plugin would.
    Engine::ThrowingNativeBridge throwing;
    Prefs().SetString(AndroidLocalNotificationService::PENDING_NOTIFICATIONS, "3,4");
    AndroidLocalNotificationService service(Prefs(), &throwing);
    EXPECT_TRUE(service.Init());
    EXPECT_FALSE(Prefs().HasKey(AndroidLocalNotificationService::PENDING_NOTIFICATIONS));
    // The message names the second id, so a failure on 3 did not end the loop.
    EXPECT_TRUE(h.Logs().Contains("cancel of 4 failed"));
}

// The shipped reminder list, read from the built-in resource.
TEST_F(LocalNotificationServiceTest, FocusChangesCancelAllAndPlanTheShippedListOnlyOnLossWhileEnabled) {
    // The list is copied into the harness's resource directory, where Content reads it from.
    std::filesystem::create_directories(h.GetPaths().resources);
    std::filesystem::copy_file(std::filesystem::path(GAME_RESOURCES) / "LocalNotificationsInfo.record.json",
                               h.GetPaths().resources / "LocalNotificationsInfo.record.json");
    Engine::ComponentRegistry components;
    Engine::RecordRegistry records;
    // The component and record types are registered before Content is built on the two registries.
    RegisterNotificationTypes(components, records);
    Engine::Content content(h.GetWorld(), components, records);
    Brenk::StaticState::SetContent(&content);

    auto& manager = h.GetWorld().CreateObject("notifications").AddComponent<LocalNotificationManager>();
    // The three reminders come from the copied list; the test adds none by hand.
    ASSERT_EQ(manager.CloseNotifications().size(), 3u);
    h.GetWorld().SendApplicationFocus(false);  // before injection: nothing happens

    auto service = std::make_shared<CountingService>();
    // Captured by reference below, so setting it later switches the manager without a new
    // injection.
    bool enabled = false;
    using namespace std::chrono;
    // The fixed date makes the planned times exact, and adding seven days crosses the end of the
    // year into January 3.
    const local_days today = local_days{2026y / December / 27};
    manager.Inject(service, [&] { return enabled; }, [&] { return today + 12h; });

    h.GetWorld().SendApplicationFocus(false);
    // Old notifications are cancelled on every focus change after the injection, even with the
    // switch off; the switch governs only the planning.
    EXPECT_EQ(service->cancelAll, 1);
    EXPECT_TRUE(service->scheduled.empty()) << "the switch is off";

    enabled = true;
    h.GetWorld().SendApplicationFocus(true);
    EXPECT_EQ(service->cancelAll, 2);
    EXPECT_TRUE(service->scheduled.empty()) << "gaining focus plans nothing";

    h.GetWorld().SendApplicationFocus(false);
    EXPECT_EQ(service->cancelAll, 3);
    ASSERT_EQ(service->scheduled.size(), 3u);
    // Delays in days, in the order of the list. From noon on December 27 they lead to noon on
    // December 28, December 30 and January 3.
    const int dayCounts[] = {1, 3, 7};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(service->scheduled[i].id, manager.CloseNotifications()[i].Id);
        EXPECT_EQ(service->scheduled[i].scheduleTime, today + days(dayCounts[i]) + 12h);
        EXPECT_EQ(service->scheduled[i].title, h.GetWorld().GetApplication().Info().productName);
    }
    // The static state holds a pointer to the local content, so it is cleared before that goes out
    // of scope.
    Brenk::StaticState::SetContent(nullptr);
}

TEST_F(LocalNotificationServiceTest, ADelayEndingAfterEightIsPlannedForTheNextMorning) {
    auto& manager = h.GetWorld().CreateObject("notifications").AddComponent<LocalNotificationManager>();
    auto service = std::make_shared<CountingService>();
    using namespace std::chrono;
    const local_days today = local_days{2026y / December / 27};
    manager.Inject(service, [] { return true; }, [&] { return today + 12h; });
    // 12:00 plus 8 h 30 min is 20:30, past eight in the evening, so the reminder moves to 10:00 on
    // the next day instead of arriving late.
    manager.ScheduleLocalNotification({.Id = "b", .DelayMinuts = 30, .DelayHours = 8, .LocalizationKey = "NOTIFY_B"});
    ASSERT_EQ(service->scheduled.size(), 1u);
    EXPECT_EQ(service->scheduled[0].scheduleTime, today + days(1) + 10h);
}
