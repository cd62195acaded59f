#pragma once
// One typed parameter of an analytics event: a long, a double or a string.

#include <cstdint>
#include <string>
#include <variant>

namespace Engine {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

}  // namespace Engine
