#pragma once
// The bridge to the platform's native runtime: static methods of native
// classes reached by (class name, method name), the current activity, and the
// app's package name and version code. Implementations: NativeBridge (a
// registry of desktop stand-ins) and ThrowingNativeBridge (every call fails).

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/bridge/BridgeError.h"
#include "engine/bridge/BridgeValue.h"

namespace Engine {

class INativeBridge {
public:
    virtual ~INativeBridge() = default;

    // Whether the native class can be reached (the handle callers make before their first call).
    virtual bool HasClass(std::string_view className) = 0;
    // Calls a static method. Throws BridgeError for an unknown class or method, wrong arguments
    // or a native failure. A method without a result answers monostate.
    virtual BridgeValue CallStatic(std::string_view className, std::string_view method, std::span<const BridgeValue> args) = 0;
    // The activity to pass as a context argument. Throws BridgeError when there is none.
    virtual BridgeValue CurrentActivity() = 0;
    // The app's package name.
    virtual std::string PackageName() = 0;
    // The version code of an installed package; throws BridgeError for an unknown package.
    virtual int VersionCode(std::string_view packageName) = 0;

    // CallStatic with the arguments listed in place.
    template <class... Args>
    BridgeValue Call(std::string_view className, std::string_view method, Args&&... args) {
        const std::array<BridgeValue, sizeof...(Args)> list{BridgeValue(std::forward<Args>(args))...};
        return CallStatic(className, method, list);
    }
};

}  // namespace Engine
