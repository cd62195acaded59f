#pragma once
// The published local-notification plugin on the desktop. Only its cancel call
// is used: "CancelPendingNotification" (int identifier) is recorded.

#include <cstdint>
#include <vector>

#include "engine/bridge/INativeStandIn.h"

namespace Engine {

class DeviceNotificationStandIn final : public INativeStandIn {
public:
    // The plugin's manager class as callers name it.
    static constexpr std::string_view kClassName = "com.localnotifications.NotificationManager";

    std::string_view ClassName() const override { return kClassName; }
    BridgeValue Call(std::string_view method, std::span<const BridgeValue> args) override;

    // Identifiers asked to be cancelled, in order.
    const std::vector<std::int32_t>& Cancelled() const { return cancelled_; }

private:
    std::vector<std::int32_t> cancelled_;
};

}  // namespace Engine
