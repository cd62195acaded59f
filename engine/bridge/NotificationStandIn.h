#pragma once
// The publisher's notification plugin on the desktop. Notifications are saved,
// not shown: "initNotification" (activity, JSON) saves one (a later one with
// the same id replaces it), "cancelObsoleteNotifications" (activity) drops
// one-shot notifications whose time has passed, "getAllSavedNotificationsString"
// (activity) lists them one a line. They live in a JSON file in the persistent
// data folder, written atomically, so they survive a restart. An unreadable
// file is logged, kept aside as "<file>.corrupt" and the list starts empty.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/bridge/INativeStandIn.h"

namespace Engine {

// One notification as the plugin receives it in JSON.
struct NativeNotification {
    std::int32_t id = -1;
    std::string title;
    std::string message;
    std::int64_t targetTime = 0;  // milliseconds since 1970-01-01 00:00 UTC
    std::int64_t repeatRate = 0;  // milliseconds; 0: once
    std::string intentInfo;
    std::int32_t sound = 1;
    std::int32_t visibleIcon = 1;
    std::string url;
    std::string backgroundName;
    std::string smallIconName;
    std::string styleName;
};

struct NotificationStandInDef {
    std::filesystem::path file;  // empty: kept in memory only
    // Milliseconds since 1970-01-01 00:00 UTC; the system clock when empty.
    std::function<std::int64_t()> nowMillis;
};

class NotificationStandIn final : public INativeStandIn {
public:
    static constexpr std::string_view kClassName = "com.zaduzozozazu.notification.Notification";
    static constexpr std::string_view kFileName = "native-notifications.json";

    explicit NotificationStandIn(NotificationStandInDef def);

    std::string_view ClassName() const override { return kClassName; }
    BridgeValue Call(std::string_view method, std::span<const BridgeValue> args) override;

    const std::vector<NativeNotification>& Saved() const { return saved_; }

    // Reads one notification from the plugin's JSON; the reason in `error` when it cannot.
    [[nodiscard]] static bool Parse(std::string_view json, NativeNotification& out, std::string& error);

private:
    void Load();
    void Save() const;
    std::string ListText() const;
    std::int64_t Now() const;

    NotificationStandInDef def_;
    std::vector<NativeNotification> saved_;
};

}  // namespace Engine
