/*
 * Accepts one method and appends its int argument to the cancelled list; an unknown name, wrong
 * count or non-int argument throws before anything is recorded.
 */
#include "engine/bridge/DeviceNotificationStandIn.h"

#include <string>

#include "engine/bridge/BridgeArguments.h"

namespace Engine {

BridgeValue DeviceNotificationStandIn::Call(std::string_view method, std::span<const BridgeValue> args) {
    if (method != "CancelPendingNotification")
        throw BridgeError("No static method " + std::string(method) + " in " + std::string(kClassName));
    BridgeArguments::Expect(args, 1, method);
    cancelled_.push_back(BridgeArguments::Int(args, 0, method));
    return {};
}

}  // namespace Engine
