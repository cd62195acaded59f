#include "game/state/TimeStamp.h"

#include <cmath>

TimeStamp::Date TimeStamp::ConvertFromUnixTimestamp(double timestamp) {
    return Date(std::chrono::microseconds(static_cast<long long>(std::llround(timestamp * 1e6))));
}

double TimeStamp::ConvertToUnixTimestamp(Date date) {
    const auto us = date.time_since_epoch().count();
    return std::floor(static_cast<double>(us) / 1e6);
}
