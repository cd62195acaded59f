#include "game/treatment/patients/DeveloperPatient.h"

#include "engine/base/Log.h"
#include "game/state/IPatientModel.h"

namespace QuenbyKids::Molari {

Core::PatientModelPtr DeveloperPatient::Choose(const std::vector<Core::PatientModelPtr>& patients) {
    if (patients.empty()) return nullptr;
    if (requested_.empty()) return patients.front();
    for (const auto& patient : patients)
        if (patient && patient->AssetKey() == requested_) return patient;
    Engine::Log::Warning("No generated patient has the asset key " + requested_ + "; the first one is treated");
    return patients.front();
}

}  // namespace QuenbyKids::Molari
