#pragma once
// Where the game's subsystems log what the player does: named events with a
// few typed parameters, kept in the caller's order.

#include <span>
#include <string_view>

#include "services/analytics/AnalyticsParam.h"

namespace QuenbyKids::Molari::Core::Services {

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParam> analyticsParam) = 0;
};

}  // namespace QuenbyKids::Molari::Core::Services
