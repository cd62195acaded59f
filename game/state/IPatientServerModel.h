#pragma once
// Patient configurations as a server would list them. Nothing fills or reads it.

#include <memory>
#include <span>

#include "game/state/IPatientConfigModel.h"

namespace QuenbyKids::Molari::Core::Models {

class IPatientServerModel {
public:
    virtual ~IPatientServerModel() = default;
    virtual std::span<const std::shared_ptr<const Config::IPatientConfigModel>> All() const = 0;
};

}  // namespace QuenbyKids::Molari::Core::Models
