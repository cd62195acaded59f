#pragma once
// What the player save reads of the world around it: the local clock and the
// application's version text. Tests give fixed ones.

#include <cstdint>
#include <string>

namespace QuenbyKids::Molari::Saving {

class ISaveEnvironment {
public:
    virtual ~ISaveEnvironment() = default;
    // Now, in ticks of 100 ns since 0001-01-01 00:00 of the local clock.
    virtual std::int64_t LocalTicksNow() const = 0;
    virtual std::string ApplicationVersion() const = 0;
};

}  // namespace QuenbyKids::Molari::Saving
