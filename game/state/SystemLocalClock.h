#pragma once
// The system clock shifted by the local zone's offset at this moment.

#include "game/state/ILocalClock.h"

namespace QuenbyKids::Molari::Core::Services {

class SystemLocalClock final : public ILocalClock {
public:
    TimeStamp::Date Now() const override;
};

}  // namespace QuenbyKids::Molari::Core::Services
