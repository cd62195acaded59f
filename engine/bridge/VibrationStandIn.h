#pragma once
// The vibration plugin on the desktop: "Vibrate" (long milliseconds),
// "VibratePattern" (long[]) and "Stop" (no arguments) are recorded, the last
// 256 of them; nothing shakes. Negative durations are refused as the device
// refuses them.

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/bridge/INativeStandIn.h"

namespace Engine {

enum class VibrationCallKind { Vibrate, Pattern, Stop };

struct VibrationCall {
    VibrationCallKind kind;
    std::int64_t milliseconds = 0;     // Vibrate
    std::vector<std::int64_t> pattern;  // Pattern
};

class VibrationStandIn final : public INativeStandIn {
public:
    static constexpr std::string_view kClassName = "com.zaduzozozazu.nativevibration.Vibration";

    std::string_view ClassName() const override { return kClassName; }
    BridgeValue Call(std::string_view method, std::span<const BridgeValue> args) override;

    const std::deque<VibrationCall>& Calls() const { return calls_; }

private:
    void Record(VibrationCall call);

    std::deque<VibrationCall> calls_;
};

}  // namespace Engine
