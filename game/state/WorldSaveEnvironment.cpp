/*
 * Turns the system clock into local time counted in 100 ns ticks and reads the application version
 * from the World. LocalTicksNow splits the clock into whole seconds and a remainder, adds the
 * hours from the environment variable and the zone's offset, and leaves the sum to TicksOf.
 */
#include "game/state/WorldSaveEnvironment.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/base/Log.h"

#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace QuenbyKids::Molari::Saving {
namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr std::int64_t kTicksPerSecond = 10000000LL;
// 24 * 366 = 8784 hours, the length of a leap year, accepted in either direction.
constexpr long kMaxAheadHours = 24L * 366;

}  // namespace

std::int64_t WorldSaveEnvironment::ClockAheadSeconds() {
    const char* text = std::getenv(CLOCK_AHEAD_VARIABLE);
    if (text == nullptr || *text == '\0') return 0;
    char* end = nullptr;
    const long hours = std::strtol(text, &end, 10);
    // Text left after the number, as in "5h", is refused, and so is text with no digits. A number
    // too large for long comes back as the type's limit and fails the range check.
    if (*end != '\0' || hours < -kMaxAheadHours || hours > kMaxAheadHours) {
        Engine::Log::Warning(std::string("WorldSaveEnvironment: ") + CLOCK_AHEAD_VARIABLE + " is no whole number of hours within a year; the clock is not moved");
        return 0;
    }
    return static_cast<std::int64_t>(hours) * 3600;
}

std::int64_t WorldSaveEnvironment::TicksOf(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds, std::int64_t extraTicks) {
    // With 0 Unix seconds and an offset of 3600 the middle term is 36000000000, giving
    // 621356004000000000.
    return kUnixEpochTicks + (unixSeconds + utcOffsetSeconds) * kTicksPerSecond + extraTicks;
}

std::int64_t WorldSaveEnvironment::LocalTicksNow() const {
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch = now.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    // The part below a second, in whole ticks: 123456789 ns becomes 1234567.
    const auto rest = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds).count() / 100;
    const std::time_t t = static_cast<std::time_t>(seconds.count());
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC and includes daylight saving when it is in force.
    return TicksOf(seconds.count() + ClockAheadSeconds(), local.tm_gmtoff, rest);
}

std::string WorldSaveEnvironment::ApplicationVersion() const { return world_.GetApplication().Info().version; }

}  // namespace QuenbyKids::Molari::Saving
