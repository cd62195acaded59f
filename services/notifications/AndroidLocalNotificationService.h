#pragma once
// The bound local-notification service. Planning and cancelling hand nothing to
// the device; Init cancels, through the device-notification plugin, the
// identifiers an earlier run left under "PendingNotifications" and drops the key.

#include <cstdint>
#include <string_view>

#include "services/notifications/ILocalNotificationService.h"

namespace Engine {
class INativeBridge;
class Preferences;
}  // namespace Engine

namespace QuenbyKids::Molari::Core::Services {

class AndroidLocalNotificationService final : public ILocalNotificationService {
public:
    static constexpr std::string_view PENDING_NOTIFICATIONS = "PendingNotifications";
    static constexpr std::string_view kPluginClass = "com.localnotifications.NotificationManager";
    static constexpr std::string_view kCancelMethod = "CancelPendingNotification";

    // Neither is owned; a missing bridge skips the native cancel (the ids are still consumed).
    AndroidLocalNotificationService(Engine::Preferences& prefs, Engine::INativeBridge* bridge)
        : prefs_(prefs), bridge_(bridge) {}

    bool Init() override;
    void CancelAllNotifications() override {}
    void ScheduleNotification(const LocalNotification&) override {}
    void CancelNotification(const LocalNotification&) override {}
    // Nothing reaches the device, so there are no identifiers to keep for the next run.
    void SaveNotifications() override {}

private:
    void CancelPending(std::int32_t id);

    Engine::Preferences& prefs_;
    Engine::INativeBridge* bridge_;
};

}  // namespace QuenbyKids::Molari::Core::Services
