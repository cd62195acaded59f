#pragma once
// Plans the built-in reminders when the app loses focus and cancels them on
// every focus change. Lives on a persistent object for the whole run; its
// service, the notifications switch and the local clock are handed in once the
// game-wide context is up (before that focus changes do nothing).

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "services/notifications/ILocalNotificationService.h"
#include "services/notifications/LocalNotificationsInfo.h"

namespace QuenbyKids::Molari::Core::Services {

class LocalNotificationManager final : public Engine::Component {
public:
    static constexpr const char* NOTIFICATIONS_CONFIG_NAME = LocalNotificationsInfo::RESOURCE_NAME;
    using Switch = std::function<bool()>;
    using LocalClock = std::function<std::chrono::local_seconds()>;

    // `enabled` answers the remote switch for local notifications; the clock
    // defaults to the system's local time.
    void Inject(std::shared_ptr<ILocalNotificationService> service, Switch enabled, LocalClock clock = {});

    // Plans one entry (the second argument is kept for callers and not used).
    void ScheduleLocalNotification(const LocalNotificationInfo& info, bool inMinutes = false);

    // True once a service was handed in; focus changes do nothing before.
    bool IsConnected() const { return service_ != nullptr; }
    const std::vector<LocalNotificationInfo>& CloseNotifications() const { return closeNotifications_; }
    const std::vector<LocalNotification>& Planned() const { return planned_; }

    // The system's local time, whole seconds.
    static std::chrono::local_seconds SystemLocalNow();

private:
    void Awake() override;
    void OnApplicationFocus(bool focused) override;

    std::shared_ptr<ILocalNotificationService> service_;
    Switch enabled_;
    LocalClock clock_;
    std::vector<LocalNotificationInfo> closeNotifications_;
    std::vector<LocalNotification> planned_;
};

}  // namespace QuenbyKids::Molari::Core::Services
