#pragma once
// Makes a set of patients for the patient-choice screen.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/shell/SignalPayloads.h"

namespace QuenbyKids::Molari::Core::Config {
class IPatientConfigModel;
class IPatientTypeModel;
class IToolsConfigModel;
}  // namespace QuenbyKids::Molari::Core::Config

namespace QuenbyKids::Molari::Saving {
class IPlayerSave;
}

namespace QuenbyKids::Molari {

class IPatientGenerator {
public:
    using PatientConfigs = std::span<const std::shared_ptr<const Core::Config::IPatientConfigModel>>;
    using PatientTypes = std::span<const Core::Config::IPatientTypeModel* const>;

    virtual ~IPatientGenerator() = default;
    // min(amount, configurations) patients, each configuration used once, in stable `Order`.
    virtual std::vector<Core::PatientModelPtr> Generate(std::int32_t amount, PatientConfigs patientConfigs,
                                                        PatientTypes patientsByType,
                                                        const Core::Config::IToolsConfigModel& toolsConfig,
                                                        const Saving::IPlayerSave& playerSave) = 0;
};

}  // namespace QuenbyKids::Molari
