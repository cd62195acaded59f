#pragma once
// One native class's desktop stand-in, registered with a NativeBridge under
// its class name.

#include <span>
#include <string_view>

#include "engine/bridge/BridgeError.h"
#include "engine/bridge/BridgeValue.h"

namespace Engine {

class INativeStandIn {
public:
    virtual ~INativeStandIn() = default;
    virtual std::string_view ClassName() const = 0;
    // Runs a static method; throws BridgeError for an unknown method or wrong arguments.
    virtual BridgeValue Call(std::string_view method, std::span<const BridgeValue> args) = 0;
};

}  // namespace Engine
