#pragma once
// The mobile analytics SDK: named events with typed parameters in order, its
// predefined screen-view event, and the collection switch. Implementation:
// FileAnalytics (one JSON line per event in the persistent data folder).

#include <span>
#include <string_view>

#include "engine/analytics/AnalyticsParameter.h"

namespace Engine {

class IAnalyticsSdk {
public:
    // The SDK's predefined screen-view event and its two parameters.
    static constexpr std::string_view kScreenViewEvent = "screen_view";
    static constexpr std::string_view kScreenNameParameter = "screen_name";
    static constexpr std::string_view kScreenClassParameter = "screen_class";

    virtual ~IAnalyticsSdk() = default;

    // Sends an event; the parameters keep their order. Dropped while collection is off.
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    // On by default.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual bool CollectionEnabled() const = 0;
};

}  // namespace Engine
