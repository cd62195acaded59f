#pragma once
// The patient a developer start in the treatment scene treats (the game's
// "--patient <AssetKey>"): a run that starts in "test" has no chosen patient,
// so the scene generates the set the patient-choice screen would make and
// takes the one asked for, or the first.

#include <string>
#include <vector>

#include "game/shell/SignalPayloads.h"

namespace QuenbyKids::Molari {

class DeveloperPatient {
public:
    static void Request(std::string assetKey) { requested_ = std::move(assetKey); }
    static const std::string& Requested() { return requested_; }
    // The requested patient of the set (an unknown key is logged), else the first; null for none.
    static Core::PatientModelPtr Choose(const std::vector<Core::PatientModelPtr>& patients);

private:
    static inline std::string requested_;
};

}  // namespace QuenbyKids::Molari
