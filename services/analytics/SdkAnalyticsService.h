#pragma once
// The game's analytics service: puts the session number in front of the
// caller's parameters, writes a debug line and hands the event to the
// analytics SDK (AnalyticsSdk). An SDK failure is logged as a warning and never
// reaches the caller. One instance for the run; main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsParameter.h"
#include "engine/inject/Injector.h"
#include "services/analytics/IAnalyticsService.h"
#include "services/analytics/ISessionNumberModel.h"

namespace QuenbyKids::Molari::Core::Services {

class SdkAnalyticsService final : public IAnalyticsService {
public:
    static constexpr std::string_view kLogTag = "SdkAnalyticsService ► ";

    void Inject(Engine::Inject::Injector& in) { in.Get(sessionNumberModel_); }

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParam> analyticsParam) override;

    // ---- Consent switches of the SDK's collection (the bool is not used)
    void OnAgree(bool);
    void OnRewoke();
    void OnDecline(bool);


private:
    void Send(std::string_view name);

    std::shared_ptr<ISessionNumberModel> sessionNumberModel_;
    // Reused for every event, so steady logging does not grow new buffers.
    std::string paramLog_;
    std::vector<Engine::AnalyticsParameter> converted_;
    std::vector<Engine::AnalyticsParameter> sent_;
};

}  // namespace QuenbyKids::Molari::Core::Services
