/*
 * Asks the C++ runtime and the system for hardware facts on each call, keeping nothing, and turns
 * failed or odd answers into plain defaults.
 */
#include "services/devtools/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

namespace Brenk {

int DeviceInfo::ProcessorCount() {
    const unsigned n = std::thread::hardware_concurrency();
    // The standard lets hardware_concurrency return 0 when the count is unknown.
    return n == 0 ? 1 : static_cast<int>(n);
}

int DeviceInfo::ProcessorFrequencyMHz() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    int lines = 0;
    // The first processor's line is near the top; a strange file is not read to its end.
    while (lines++ < 64 && std::getline(in, line)) {
        if (!line.starts_with("cpu MHz")) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) return 0;
        const double mhz = std::strtod(line.c_str() + colon + 1, nullptr);
        // The fraction is cut: "2893.202" gives 2893. Text that is not a number parses as 0 and
        // stays 0.
        return mhz > 0.0 && mhz < 1.0e6 ? static_cast<int>(mhz) : 0;
    }
    return 0;
}

std::string DeviceInfo::OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Unknown OS";
    return std::string(u.sysname) + " " + u.release;
}

long DeviceInfo::SystemMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    // Widened before multiplying, since the byte count may not fit a 32-bit long: 2000000 pages of
    // 4096 bytes give 7812 MB.
    return static_cast<long>((static_cast<long long>(pages) * size) / (1024 * 1024));
}

}  // namespace Brenk
