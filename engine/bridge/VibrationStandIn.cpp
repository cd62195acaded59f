/*
 * Call picks the operation by name, checks the argument count, then the value, and only then hands
 * a VibrationCall to Record, so a refused call leaves the history untouched.
 */
#include "engine/bridge/VibrationStandIn.h"

#include <algorithm>
#include <string>

#include "engine/bridge/BridgeArguments.h"

namespace Engine {

BridgeValue VibrationStandIn::Call(std::string_view method, std::span<const BridgeValue> args) {
    if (method == "Vibrate") {
        BridgeArguments::Expect(args, 1, method);
        const std::int64_t ms = BridgeArguments::Long(args, 0, method);
        if (ms < 0) throw BridgeError("Vibrate: negative duration " + std::to_string(ms));
        Record({VibrationCallKind::Vibrate, ms, {}});
    } else if (method == "VibratePattern") {
        BridgeArguments::Expect(args, 1, method);
        const auto& pattern = BridgeArguments::LongArray(args, 0, method);
        // One negative entry refuses the whole pattern; zeros pass, and so does a pattern without
        // entries.
        if (std::any_of(pattern.begin(), pattern.end(), [](std::int64_t v) { return v < 0; }))
            throw BridgeError("VibratePattern: negative entry");
        Record({VibrationCallKind::Pattern, 0, pattern});
    } else if (method == "Stop") {
        BridgeArguments::Expect(args, 0, method);
        Record({VibrationCallKind::Stop, 0, {}});
    } else {
        throw BridgeError("No static method " + std::string(method) + " in " + std::string(kClassName));
    }
    return {};
}

void VibrationStandIn::Record(VibrationCall call) {
    // The oldest call leaves before the new one enters: call 257 pushes out call 1, and the size
    // never passes 256.
    if (calls_.size() == 256) calls_.pop_front();
    calls_.push_back(std::move(call));
}

}  // namespace Engine
