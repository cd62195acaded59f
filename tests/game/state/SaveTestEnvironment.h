#pragma once
// A fixed clock and version for player save tests.

#include "game/state/ISaveEnvironment.h"

namespace QuenbyKids::Molari::Saving {

class SaveTestEnvironment final : public ISaveEnvironment {
public:
    std::int64_t LocalTicksNow() const override { return ticks; }
    std::string ApplicationVersion() const override { return version; }

    std::int64_t ticks = 638700000000000000LL;
    std::string version = "1.2.3";
};

}  // namespace QuenbyKids::Molari::Saving
