#pragma once
// The device's local wall clock, as a plain date (the local time read as if it
// had no zone, like the dates of the save's time stamps). Tests set their own.

#include "game/state/TimeStamp.h"

namespace QuenbyKids::Molari::Core::Services {

class ILocalClock {
public:
    virtual ~ILocalClock() = default;
    virtual TimeStamp::Date Now() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Services
