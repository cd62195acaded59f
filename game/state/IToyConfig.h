#pragma once
// A toy: its identity in the save, whether it needs no parts, its picture and
// its puzzle parts (a part's index is what the save records).

#include <cstdint>
#include <span>
#include <string>

#include "game/state/ToyPartPath.h"

namespace QuenbyKids::Molari::Core::Config {

class IToyConfig {
public:
    virtual ~IToyConfig() = default;
    virtual const std::string& NameKey() const = 0;
    virtual bool IsAlwaysAvailible() const = 0;
    virtual const std::string& AppearancePath() const = 0;
    virtual std::span<const ToyPartPath> PartsPath() const = 0;
    // The analytics parameter "toy_N".
    virtual std::int32_t Number() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
