/*
 * Builds one analytics event from the item and zone numbers fixed at construction and the patient
 * current at the moment of the call, then passes it to the given service. Nothing is kept between
 * calls, so one object can log both the start and the end of a game.
 */
#include "game/treatment/minigames/MinigameEventLog.h"

#include <array>
#include <cstdint>
#include <string>

#include "game/shell/MainGameContext.h"
#include "game/state/IPatientModel.h"
#include "services/analytics/AnalyticsParam.h"
#include "services/analytics/IAnalyticsService.h"

namespace QuenbyKids::Molari::UI {

void MinigameEventLog::Log(Core::Services::IAnalyticsService* analytics, const Core::MainGameContext* mainContext,
                           const char* name) const {
    if (analytics == nullptr) return;
    Core::PatientModelPtr patient = mainContext ? mainContext->CurrentPatient : nullptr;
    const std::array<Core::Services::AnalyticsParam, 3> params{
        Core::Services::AnalyticsParam("item_N", static_cast<std::int32_t>(item_)),
        Core::Services::AnalyticsParam("pers", patient ? patient->AssetKey() : std::string()),
        Core::Services::AnalyticsParam("zone_N", static_cast<std::int32_t>(zone_))};
    analytics->LogEvent(name, params);
}

}  // namespace QuenbyKids::Molari::UI
