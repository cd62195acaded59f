#pragma once
// What the developer window tells of the device: read from the system where
// it says (processor count and frequency, operating system, memory), fixed
// text or 0 where it does not.

#include <string>
#include <string_view>

namespace Brenk {

class DeviceInfo {
public:
    static constexpr std::string_view kEngineName = "Molari Engine";
    static constexpr std::string_view kEngineVersion = "1.0";

    static int ProcessorCount();
    // 0 when the system does not say.
    static int ProcessorFrequencyMHz();
    static std::string OperatingSystem();
    static long SystemMemoryMB();
    // The desktop build has no way to ask: 0.
    static long GraphicsMemoryMB() { return 0; }
};

}  // namespace Brenk
