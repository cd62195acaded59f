#include "game/state/TimeStamp.h"

#include <cmath>
#include <limits>

TimeStamp::Date TimeStamp::ConvertFromUnixTimestamp(double timestamp) {
    // Stamps come from stored data: saturate at the ends of what a date holds rather
    // than overflow the conversion; a stamp that is no number is the epoch.
    if (std::isnan(timestamp)) return Date{};
    using Rep = Date::rep;
    const double micros = timestamp * 1e6;
    // The largest double below the range's ends: 2^63 itself does not fit.
    constexpr double kLimit = 9.2233720368547748e18;
    if (micros >= kLimit) return Date::max();
    if (micros <= -kLimit) return Date::min();
    return Date(std::chrono::microseconds(static_cast<Rep>(std::llround(micros))));
}

double TimeStamp::ConvertToUnixTimestamp(Date date) {
    const auto us = date.time_since_epoch().count();
    return std::floor(static_cast<double>(us) / 1e6);
}
