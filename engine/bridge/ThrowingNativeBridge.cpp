/*
 * Each override ends in a BridgeError, so no value ever comes back; CallStatic raises its counter
 * before it throws, which is why failed calls are counted, and its message tells a missing class
 * from a failed call.
 */
#include "engine/bridge/ThrowingNativeBridge.h"

namespace Engine {

BridgeValue ThrowingNativeBridge::CallStatic(std::string_view className, std::string_view method, std::span<const BridgeValue>) {
    ++attempts_;
    if (!classesPresent_) throw BridgeError("Class not found: " + std::string(className));
    throw BridgeError("Native failure in " + std::string(className) + "." + std::string(method));
}

BridgeValue ThrowingNativeBridge::CurrentActivity() { throw BridgeError("No current activity"); }

std::string ThrowingNativeBridge::PackageName() { throw BridgeError("Package manager unavailable"); }

int ThrowingNativeBridge::VersionCode(std::string_view packageName) {
    throw BridgeError("Package not found: " + std::string(packageName));
}

}  // namespace Engine
