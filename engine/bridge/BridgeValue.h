#pragma once
// A value crossing the native bridge: an argument or a result of a static
// method. The Android runtime's types map to these: nothing, bool, int, long,
// double, String, long[] and the current activity.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

// Stands for the app's current activity, which native methods take as their context.
struct BridgeActivity {
    bool operator==(const BridgeActivity&) const = default;
};

using BridgeValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, std::vector<std::int64_t>, BridgeActivity>;

}  // namespace Engine
