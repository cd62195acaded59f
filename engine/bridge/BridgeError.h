#pragma once
// Thrown by the native bridge: a class or method that does not exist, wrong
// arguments, or a failure on the native side. Callers log it and stop using the
// plugin, as they would with the Android runtime's exceptions.

#include <stdexcept>
#include <string>

namespace Engine {

class BridgeError : public std::runtime_error {
public:
    explicit BridgeError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Engine
