#pragma once
// Dates as the whole-second Unix time stamps kept in the player save. The
// epoch is 1 January 1970 00:00:00 with no time zone: dates are taken as they come.

#include <chrono>

class TimeStamp {
public:
    using Date = std::chrono::sys_time<std::chrono::microseconds>;

    static Date ConvertFromUnixTimestamp(double timestamp);
    // Whole seconds from the epoch, rounded down.
    static double ConvertToUnixTimestamp(Date date);
};
