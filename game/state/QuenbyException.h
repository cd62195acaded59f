#pragma once
// Base exceptions of the shell.

#include <stdexcept>
#include <string>

namespace Quenby {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& reason) : std::runtime_error(reason) {}
};

// Misuse of a loader.
class LoadingException : public Exception {
public:
    explicit LoadingException(const std::string& message) : Exception(message) {}
};

}  // namespace Quenby
