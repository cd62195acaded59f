/*
 * Translates analytics events into the names sent for them, using one table for both EnumNames and
 * EventName.
 */
#include "services/analytics/AnalyticsEvents.h"

#include <array>
#include <string>

namespace Brenk {
namespace {

// The enum's numbers have gaps (4, 7, 10), so each row pairs name and value instead of relying on
// position. A new member needs its own row and a larger array size.
constexpr std::array<Engine::EnumName<AnalyticsEvents>, 9> kNames{{
    {"StartApplication", AnalyticsEvents::StartApplication},
    {"CloseApplication", AnalyticsEvents::CloseApplication},
    {"LogScreen", AnalyticsEvents::LogScreen},
    {"Promo", AnalyticsEvents::Promo},
    {"VersionApplication", AnalyticsEvents::VersionApplication},
    {"Custom", AnalyticsEvents::Custom},
    {"LevelComplete", AnalyticsEvents::LevelComplete},
    {"DownloadFromServer", AnalyticsEvents::DownloadFromServer},
    {"Notification", AnalyticsEvents::Notification},
}};

}  // namespace

std::span<const Engine::EnumName<AnalyticsEvents>> EnumNames(AnalyticsEvents) { return kNames; }

std::string EventName(AnalyticsEvents event) {
    for (const auto& n : kNames)
        if (n.value == event) return std::string(n.name);
    // A value of 5 has no row and gives "5".
    return std::to_string(static_cast<std::int32_t>(event));
}

}  // namespace Brenk
