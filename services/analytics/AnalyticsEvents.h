#pragma once
// The framework's own analytics events; the name sent is the member's name.

#include <cstdint>
#include <span>
#include <string>

#include "engine/content/FieldVisitor.h"

namespace Brenk {

enum class AnalyticsEvents : std::int32_t {
    StartApplication = 0,
    CloseApplication = 1,
    LogScreen = 2,
    Promo = 3,
    VersionApplication = 4,
    Custom = 7,
    LevelComplete = 10,
    DownloadFromServer = 11,
    Notification = 12,
};

std::span<const Engine::EnumName<AnalyticsEvents>> EnumNames(AnalyticsEvents);
// The member's name; the decimal value for a number that names no member.
std::string EventName(AnalyticsEvents event);

}  // namespace Brenk
