/*
 * Keeps the patient references as read, plus the list of interface pointers that Patients exposes,
 * which is empty until OnAfterRead has run.
 */
#pragma once
// The patients record: asset "patients_test" of bundle "patients".

#include <vector>

#include "engine/content/FieldVisitor.h"
#include "game/state/IPatientsConfigModel.h"
#include "game/state/PatientConfigModel.h"

namespace QuenbyKids::Molari::Core::Config {

class PatientsConfigModel : public IPatientsConfigModel {
public:
    static constexpr const char* BUNDLE_NAME = "patients";
    static constexpr const char* ASSET_NAME = "patients_test";

    std::span<const std::shared_ptr<const IPatientConfigModel>> Patients() const override { return patients_; }

    void Describe(Engine::FieldVisitor& v) { v.Field("_patients", _patients); }
    void OnAfterRead() {
        // Cleared first so that a second call doesn't list patients twice.
        patients_.clear();
        // Skipping an empty reference moves later patients up: of A, empty, B, the last gets index
        // 1.
        for (const auto& patient : _patients)
            if (patient) patients_.push_back(patient.asset);
    }

private:
    std::vector<Engine::AssetRef<PatientConfigModel>> _patients;
    std::vector<std::shared_ptr<const IPatientConfigModel>> patients_;
};

}  // namespace QuenbyKids::Molari::Core::Config
