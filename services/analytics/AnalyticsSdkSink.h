#pragma once
// Turns the framework's analytics events into calls of the analytics SDK
// (AnalyticsSdk): the two application events without parameters, the screen
// event as the SDK's screen-view event (screen name, class "game.scene", then
// the other fields), any other event with one parameter per field in order.
// Subscribes itself once, from the framework's load-time start-up.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analytics/AnalyticsParameter.h"
#include "services/analytics/AnalyticsFields.h"

namespace Brenk::AnalyticsLog {

class AnalyticsSdkSink {
public:
    static constexpr std::string_view kScreenClass = "game.scene";
    static constexpr std::size_t kMaxTextLength = 100;

    // The load-time initialiser: passes AwakeStatic, then Subscribe().
    static void StaticAwake();
    // Adds Log to the manager's subscribers once.
    static void Subscribe();
    static bool IsSubscribed();

    // The subscriber. Without an SDK the event is dropped with a warning.
    static void Log(const std::string& event, const AnalyticsFields* fields);

    // One field as an SDK parameter: none as 0, integers as 64-bit, floats as double,
    // anything else as its trimmed text cut to 100 characters.
    static Engine::AnalyticsParameter Convert(std::string_view key, const AnalyticsValue& value);

    static void ResetStatic();
};

}  // namespace Brenk::AnalyticsLog
