/*
 * Holds the reminder entries and shows them to a field visitor under one key.
 */
#pragma once
// The built-in reminder list: resource "LocalNotificationsInfo".

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "services/notifications/LocalNotificationInfo.h"

namespace QuenbyKids::Molari::Core::Services {

struct LocalNotificationsInfo {
    static constexpr const char* RESOURCE_NAME = "LocalNotificationsInfo";

    std::vector<LocalNotificationInfo> Notifications;

    // The visitor sees the key "_notifications", not the member's name, so renaming the member
    // leaves the key unchanged.
    void Describe(Engine::FieldVisitor& v) { v.Field("_notifications", Notifications); }
};

}  // namespace QuenbyKids::Molari::Core::Services
