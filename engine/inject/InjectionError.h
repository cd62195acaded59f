#pragma once
// The error of a failed injection: a missing binding, a binding with nothing to
// make, a circular dependency or a missing payload. Its text names the type that
// was asked for and the class that asked.

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Engine::Inject {

class InjectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The readable name of a type ("Game::SaveManager"), for messages.
std::string TypeName(const std::type_info& type);

}  // namespace Engine::Inject
