#pragma once
// The bridge to the publisher's notification plugin: static methods of the
// Android class com.zaduzozozazu.notification.Notification. Off Android every
// call is skipped. The first failure (class missing or a call throwing) is
// logged and switches the bridge off for the rest of the run; callers never see
// an error. Builder describes one notification and sends it as JSON.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/bridge/BridgeValue.h"

namespace Brenk {

class NativeNotifications {
public:
    static constexpr std::string_view kClassName = "com.zaduzozozazu.notification.Notification";
    static constexpr std::string_view kObsoletePref = "ObsoleteNotifications";

    // One notification. Members are in the plugin's JSON order.
    struct Builder {
        std::int32_t id = -1;  // -1: drawn at build time
        std::string title;
        std::string message;
        std::int64_t targetTime = 0;  // ms since 1970-01-01 00:00 UTC; 0: not set
        std::int64_t repeatRate = 0;  // 0: once
        std::string intentInfo;
        std::int32_t sound = 1;
        std::int32_t visibleIcon = 1;
        std::string url;
        std::string backgroundName = "brenk_style_1";
        std::string smallIconName = "ic_notify_small_gamepad";
        std::string styleName = "brenk_notification_default";

        Builder() = default;
        // The defaults with a drawn id.
        Builder(std::string title, std::string message);

        Builder& DelayMillis(std::int64_t delay);
        Builder& DelaySeconds(std::int64_t delay) { return DelayMillis(delay * 1000); }
        Builder& TargetTime(std::chrono::system_clock::time_point date);
        // Cancels obsolete notifications once per installation, refuses a builder
        // without target time, draws a missing id and hands the JSON to the plugin.
        void Build();
        // The twelve members as one JSON object in order.
        std::string ToJson() const;
    };

    // Skipped calls and failures answer nothing.
    static void CallNative(std::string_view method, std::span<const Engine::BridgeValue> args);
    static std::optional<Engine::BridgeValue> CallNativeResult(std::string_view method,
                                                               std::span<const Engine::BridgeValue> args);
    static void CancelObsoleteNotifications();
    // The plugin's saved notifications, or none when skipped or failed.
    static std::optional<std::string> GetAllNotifications();

    // False once a native call failed in this run.
    static bool ValidClass();
    // An identifier drawn uniformly from 50..1499.
    static std::int32_t RandomId();
    // Milliseconds since 1970-01-01 00:00 UTC; tests set a fixed clock (empty: the system's).
    static std::int64_t NowMillis();
    static void SetClock(std::function<std::int64_t()> nowMillis);
};

}  // namespace Brenk
