#include "game/state/WorldSaveEnvironment.h"

#include <chrono>
#include <ctime>

#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace QuenbyKids::Molari::Saving {
namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr std::int64_t kTicksPerSecond = 10000000LL;

}  // namespace

std::int64_t WorldSaveEnvironment::TicksOf(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds, std::int64_t extraTicks) {
    return kUnixEpochTicks + (unixSeconds + utcOffsetSeconds) * kTicksPerSecond + extraTicks;
}

std::int64_t WorldSaveEnvironment::LocalTicksNow() const {
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch = now.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    const auto rest = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds).count() / 100;
    const std::time_t t = static_cast<std::time_t>(seconds.count());
    std::tm local{};
    localtime_r(&t, &local);
    return TicksOf(seconds.count(), local.tm_gmtoff, rest);
}

std::string WorldSaveEnvironment::ApplicationVersion() const { return world_.GetApplication().Info().version; }

}  // namespace QuenbyKids::Molari::Saving
