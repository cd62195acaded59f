#pragma once
// The patient a developer start in the treatment scene treats (the game's
// "--patient <AssetKey>"): a run that starts in "test" has no chosen patient,
// so the scene generates the set the patient-choice screen would make and
// takes the one asked for, or the first. A developer step list ("--steps
// OBSERVE,CHOOSE_TOOLS,...") replaces that patient's generated one, so steps no
// generated list holds can be played.

#include <string>
#include <string_view>
#include <vector>

#include "game/shell/SignalPayloads.h"
#include "game/state/StepTypes.h"

namespace QuenbyKids::Molari {

class DeveloperPatient {
public:
    static void Request(std::string assetKey) { requested_ = std::move(assetKey); }
    static const std::string& Requested() { return requested_; }
    static void RequestSteps(std::vector<StepTypes> steps) { steps_ = std::move(steps); }
    static const std::vector<StepTypes>& RequestedSteps() { return steps_; }
    // Comma-separated step names ("OBSERVE,CURE"); false (and `out` untouched) for an empty list or an unknown name.
    static bool ParseSteps(std::string_view list, std::vector<StepTypes>& out);
    // The requested patient of the set (an unknown key is logged), else the first; null for none.
    static Core::PatientModelPtr Choose(const std::vector<Core::PatientModelPtr>& patients);

private:
    static inline std::string requested_;
    static inline std::vector<StepTypes> steps_;
};

}  // namespace QuenbyKids::Molari
