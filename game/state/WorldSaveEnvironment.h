#pragma once
// The save's environment on a running World: the system clock in local time
// and the World's application version. The clock runs ahead by the whole hours
// of MOLARI_CLOCK_AHEAD_HOURS when it is set (the game's --clock-ahead option),
// so a new login day can be tried without waiting.

#include "game/state/ISaveEnvironment.h"

namespace Engine {
class World;
}

namespace QuenbyKids::Molari::Saving {

class WorldSaveEnvironment final : public ISaveEnvironment {
public:
    explicit WorldSaveEnvironment(Engine::World& world) : world_(world) {}

    static constexpr const char* CLOCK_AHEAD_VARIABLE = "MOLARI_CLOCK_AHEAD_HOURS";

    std::int64_t LocalTicksNow() const override;
    // 0 when unset or not a whole number of hours within a year (logged).
    static std::int64_t ClockAheadSeconds();
    std::string ApplicationVersion() const override;

    // Ticks of 100 ns since 0001-01-01 of the Unix seconds `unixSeconds` shifted by `utcOffsetSeconds`.
    static std::int64_t TicksOf(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds, std::int64_t extraTicks = 0);

private:
    Engine::World& world_;
};

}  // namespace QuenbyKids::Molari::Saving
