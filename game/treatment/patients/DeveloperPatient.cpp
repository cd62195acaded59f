/*
 * Applies a developer's start options to a generated set of patients and turns the text form of
 * the step list into step values. The requests live in static members, so they hold for the whole
 * process and must be set before Choose is called to have an effect. Choose selects a patient
 * first and then overwrites its steps if a list was requested.
 */
#include "game/treatment/patients/DeveloperPatient.h"

#include "engine/base/Log.h"
#include "game/state/IPatientModel.h"
#include "game/state/PatientModel.h"

#include <algorithm>
#include <array>
#include <utility>

namespace QuenbyKids::Molari {

namespace {

// The set must not be empty, which Choose ensures. Null entries are passed over in the search, but
// the first entry is returned unchecked.
Core::PatientModelPtr Pick(const std::vector<Core::PatientModelPtr>& patients, const std::string& requested) {
    if (requested.empty()) return patients.front();
    for (const auto& patient : patients)
        if (patient && patient->AssetKey() == requested) return patient;
    Engine::Log::Warning("No generated patient has the asset key " + requested + "; the first one is treated");
    return patients.front();
}

// The size must match the number of rows: a spare row would have an empty name and let
// "OBSERVE,,CURE" through.
constexpr std::array<std::pair<std::string_view, StepTypes>, 7> STEP_NAMES{{{"CHOOSE_TOOLS", StepTypes::CHOOSE_TOOLS},
                                                                           {"CLEAN_TEETH", StepTypes::CLEAN_TEETH},
                                                                           {"OBSERVE", StepTypes::OBSERVE},
                                                                           {"CURE", StepTypes::CURE},
                                                                           {"CLEAN_ROOM", StepTypes::CLEAN_ROOM},
                                                                           {"TOY_CHOOSE", StepTypes::TOY_CHOOSE},
                                                                           {"END_STEP", StepTypes::END_STEP}}};

}  // namespace

Core::PatientModelPtr DeveloperPatient::Choose(const std::vector<Core::PatientModelPtr>& patients) {
    if (patients.empty()) return nullptr;
    Core::PatientModelPtr patient = Pick(patients, requested_);
    if (!steps_.empty()) {
        // The cast shares the same object, so the steps change for every holder of this patient,
        // not for a copy.
        if (auto model = std::dynamic_pointer_cast<Core::Models::PatientModel>(patient))
            model->SetSteps(steps_);
        else
            Engine::Log::Warning("The treated patient's steps cannot be replaced; its own are played");
    }
    return patient;
}

// Names must match exactly, so a space after a comma or a lower-case name fails. Repeated names
// are kept in order. Results gather in a local list, which leaves out alone on failure.
bool DeveloperPatient::ParseSteps(std::string_view list, std::vector<StepTypes>& out) {
    std::vector<StepTypes> steps;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // For "OBSERVE,CURE" the comma is at 7, giving "OBSERVE" and leaving "CURE"; the next
        // search finds no comma, so the whole rest is the last name.
        const std::string_view name = list.substr(0, comma);
        const auto it = std::find_if(STEP_NAMES.begin(), STEP_NAMES.end(), [&](const auto& entry) { return entry.first == name; });
        if (it == STEP_NAMES.end()) return false;
        steps.push_back(it->second);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
        if (list.empty()) return false;  // a trailing comma
    }
    // Only an empty input gets here without steps.
    if (steps.empty()) return false;
    out = std::move(steps);
    return true;
}

}  // namespace QuenbyKids::Molari
