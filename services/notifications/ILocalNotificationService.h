#pragma once
// The game's local-notification service. The bound one hands nothing to the
// device when notifications are planned or cancelled; at start-up it cancels the
// identifiers an earlier run left in the preferences store.

#include "services/notifications/LocalNotification.h"

namespace QuenbyKids::Molari::Core::Services {

class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;
    virtual bool Init() = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void ScheduleNotification(const LocalNotification& notification) = 0;
    virtual void CancelNotification(const LocalNotification& notification) = 0;
    virtual void SaveNotifications() = 0;
};

}  // namespace QuenbyKids::Molari::Core::Services
