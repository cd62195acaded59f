#pragma once
// An empty server list of patient configurations.

#include <vector>

#include "game/state/IPatientServerModel.h"

namespace QuenbyKids::Molari::Core::Models {

class PatientServerModel final : public IPatientServerModel {
public:
    std::span<const std::shared_ptr<const Config::IPatientConfigModel>> All() const override { return all_; }

private:
    std::vector<std::shared_ptr<const Config::IPatientConfigModel>> all_;
};

}  // namespace QuenbyKids::Molari::Core::Models
