#pragma once
// Every patient configuration, in authored order.

#include <memory>
#include <span>

#include "game/state/IPatientConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class IPatientsConfigModel {
public:
    virtual ~IPatientsConfigModel() = default;
    virtual std::span<const std::shared_ptr<const IPatientConfigModel>> Patients() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Config
