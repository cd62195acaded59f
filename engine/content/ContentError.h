#pragma once
// A content file that cannot be read or turned into objects. The message names
// the file and, where it applies, the object path and the field.

#include <stdexcept>
#include <string>

namespace Engine {

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
