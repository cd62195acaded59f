#pragma once
// A scene component that builds one notification from its authored settings,
// 3 s of game time after it is made (Android only), in the device language,
// for a fixed minute of the next day. A repeating notification is built once
// per identifier: "BuildNotify_<id>" remembers it across runs. Its settings are
// set in code: the builder's 64-bit times are not a template field kind.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "services/notifications/NativeNotifications.h"

namespace Brenk {

class NotificationBuilder final : public Engine::Component {
public:
    static constexpr std::string_view kBuiltPrefix = "BuildNotify_";
    // The id drawn for a repeating notification authored with -1, by object name.
    static constexpr std::string_view kDrawnIdPrefix = "BuildNotifyId_";
    static constexpr float kAwakeDelaySeconds = 3.0f;

    struct LocalizedNotify {
        std::string lang;  // the device language's English name ("English", "Russian", ...)
        std::string title;
        std::string message;
    };

    bool awakeBuild = true;
    // targetTime holds minutes after local midnight.
    NativeNotifications::Builder info;
    std::vector<LocalizedNotify> localizedText;

    void Build();
    // The entry of the language, else the first English one, else the first; none when empty.
    const LocalizedNotify* SelectText(std::string_view language) const;

private:
    void Awake() override;
};

}  // namespace Brenk
