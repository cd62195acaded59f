/*
 * Shifts the UTC time by the zone's current offset, so its fields read as local time: at UTC+2,
 * 10:00 becomes 12:00. Differences across an offset change include that jump.
 */
#include "game/state/SystemLocalClock.h"

#include <chrono>
#include <ctime>

namespace QuenbyKids::Molari::Core::Services {

TimeStamp::Date SystemLocalClock::Now() const {
    const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    return TimeStamp::Date(now.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

}  // namespace QuenbyKids::Molari::Core::Services
