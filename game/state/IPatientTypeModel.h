#pragma once
// A patient's availability class and sort order, matched by name key.

#include <cstdint>
#include <string>

#include "game/state/ContentType.h"

namespace QuenbyKids::Molari::Core::Config {

class IPatientTypeModel {
public:
    virtual ~IPatientTypeModel() = default;
    virtual const std::string& NameKey() const = 0;
    virtual ContentType Type() const = 0;
    virtual std::int32_t Order() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
