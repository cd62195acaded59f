/*
 * Ties the notification types to the names under which the engine's registries know them.
 */
#include "services/notifications/NotificationTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/RecordRegistry.h"
#include "services/notifications/LocalNotificationManager.h"
#include "services/notifications/NotificationBuilder.h"

namespace QuenbyKids::Molari::Core::Services {

void RegisterNotificationTypes(Engine::ComponentRegistry& components, Engine::RecordRegistry& records) {
    components.Add<LocalNotificationManager>("LocalNotificationManager");
    components.Add<Brenk::NotificationBuilder>("NotificationBuilder");
    // The name has the same text as LocalNotificationsInfo::RESOURCE_NAME, which the manager uses
    // as its config name; change them together.
    records.Add<LocalNotificationsInfo>("LocalNotificationsInfo");
}

}  // namespace QuenbyKids::Molari::Core::Services
