#pragma once
// An analytics service that only writes the event name to the log; bound nowhere.

#include "services/analytics/IAnalyticsService.h"

namespace QuenbyKids::Molari::Core::Services {

class FakeAnalyticsService final : public IAnalyticsService {
public:
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParam> analyticsParam) override;
};

}  // namespace QuenbyKids::Molari::Core::Services
